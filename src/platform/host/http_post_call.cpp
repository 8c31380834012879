/*
 * Carries a request described in the store to the HTTP client and brings its outcome back into the
 * same dictionary. `start` files the client's handle under the app's id, `noticeAborts` walks that
 * map for requests to stop, and `finish` drops the entry, writes the outcome and raises the event.
 */
#include "platform/host/http_post_call.h"

#include "platform/host/http_request_names.h"
#include "platform/store/store.h"

namespace xq::platform {

using namespace HttpRequestNS;

void HttpPostCall::start() {
    const Store& store = m_context.store;
    const int id = store.get<int>(kExecute, kId).value_or(0);
    const std::string name = dictionaryOf(id);

    HttpRequest request{.method = kHttpPost,
                        .url = store.get<std::string>(name, kUrl).value_or(""),
                        .body = store.get<std::string>(name, kData).value_or("")};
    // An absent key, zero or a negative number leaves the request's defaults alone; 5000 sets both
    // limits to five seconds.
    if (const int timeout = store.get<int>(name, kTimeout).value_or(0); timeout > 0) {
        request.connectTimeout = request.timeout = std::chrono::milliseconds(timeout);
    }
    if (const int maxBytes = store.get<int>(name, kMaxBytes).value_or(0); maxBytes > 0) {
        request.maxBytes = static_cast<std::size_t>(maxBytes);
        request.cutLonger = true;
    }
    m_running[id] = m_context.http.start(std::move(request),
                                         [this, id](const HttpResponse& response) { finish(id, response); });
}

void HttpPostCall::noticeAborts() {
    for (const auto& [id, request] : m_running) {
        if (m_context.store.get<int>(dictionaryOf(id), kAbort) == kTrue) m_context.http.abort(request);
    }
}

void HttpPostCall::finish(int id, const HttpResponse& response) {
    m_running.erase(id);
    Store& store = m_context.store;
    const std::string name = dictionaryOf(id);
    store.set(name, kRet, response.body);
    store.set(name, kError, static_cast<int>(response.error));
    store.set(name, kCode, response.status);
    // The key that carried the app's wish to abort now tells whether the request really ended that
    // way.
    store.set(name, kAbort, response.error == HttpError::Aborted ? kTrue : kFalse);
    store.set(name, kStep, static_cast<int>(kHttpRequestFinish));
    // The event comes after all of these writes, so a handler that reads the store finds the
    // outcome complete.
    store.set(kResponse, kId, id);
    m_entries.onHttpEvent(store.get<std::string>(name, kEvent).value_or(""));
}

}  // namespace xq::platform
