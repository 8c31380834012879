/*
 * Fronts one HTTP request. The constructor picks the transport by platform, and the request
 * methods pass straight through to it. When the transport finishes, it calls back into this
 * object, which hands itself to the callback from `setEvent`. The numbers kept by `setInt` stay
 * here and do not reach the transport.
 */
#include "core/http.h"

#include "core/http_transport.h"
#include "core/system.h"

namespace xq {

Http::Http(HttpMethod method, int /*responseType*/, std::string_view url) {
    // `m_callback` is read when the request finishes, so it may be set after construction.
    const HttpTransport::Finished finished(this, [this] { m_callback(*this); });
    m_transport = System::getPlatform() == kPlatformAndroid
                      ? HttpTransport::throughHost(url, finished)
                      : HttpTransport::throughEngine(method, url, finished);
}

// Defined here because `unique_ptr` needs the complete `HttpTransport` to destroy it, and the
// header only declares that class.
Http::~Http() = default;

void Http::setData(std::string_view body) {
    m_transport->setData(body);
}

void Http::setTimeout(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds timeout) {
    m_transport->setTimeout(connectTimeout, timeout);
}

void Http::setAgent(std::string_view agent) {
    m_transport->setAgent(agent);
}

void Http::addHeader(std::string_view header) {
    m_transport->addHeader(header);
}

void Http::setMaxResponse(std::size_t bytes) {
    m_transport->setMaxResponse(bytes);
}

void Http::execute() {
    m_transport->execute();
}

void Http::abortRequest() {
    m_transport->abort();
}

int Http::getError() const {
    return m_transport->error();
}

int Http::getResponseCode() const {
    return m_transport->responseCode();
}

std::string Http::getResponse() const {
    return m_transport->response();
}

bool Http::getAbort() const {
    return m_transport->aborted();
}

void Http::setInt(std::string_view key, int value) {
    m_ints.insert_or_assign(std::string(key), value);
}

int Http::getInt(std::string_view key, int fallback) const {
    const auto entry = m_ints.find(key);
    return entry == m_ints.end() ? fallback : entry->second;
}

}  // namespace xq
