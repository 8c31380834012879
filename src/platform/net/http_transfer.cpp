#include "platform/net/http_transfer.h"

#include <algorithm>
#include <cstdlib>

#include "base/log.h"

namespace xq::platform {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;

/// A line break would start a header of the sender's choosing, and a zero would cut the text short.
bool isOneLine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

/// To curl, 0 means no limit.
long asLimit(std::chrono::milliseconds time) {
    return std::max<long>(time.count(), 1);
}

/// The user's proxy cannot reach a server on this computer, which is the default one.
std::string hostsWithoutProxy() {
    const char* listed = std::getenv("no_proxy");
    if (!listed) listed = std::getenv("NO_PROXY");
    const std::string hosts = listed ? listed : "";
    return hosts == "*" ? hosts : "localhost,127.0.0.1,::1," + hosts;
}

HttpError classify(CURLcode result) {
    switch (result) {
        case CURLE_OK: return HttpError::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::BadRequest;
        case CURLE_PEER_FAILED_VERIFICATION: return HttpError::Certificate;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_WRITE_ERROR: return HttpError::TooLarge;
        default: return HttpError::Network;
    }
}

}  // namespace

HttpTransfer::HttpTransfer(CURLM* multi, HttpRequest request)
    : m_multi(multi), m_request(std::move(request)) {
    m_running =
        m_handle && setLimits() && setMessage() && curl_multi_add_handle(m_multi, m_handle.get()) == CURLM_OK;
}

HttpTransfer::~HttpTransfer() {
    if (m_running) curl_multi_remove_handle(m_multi, m_handle.get());
}

HttpResponse HttpTransfer::takeResponse(CURLcode result) {
    if (m_cut && result == CURLE_WRITE_ERROR) {
        log::info("an HTTP response is read only as far as {} bytes", m_body.size());
        result = CURLE_OK;
    }
    if (result != CURLE_OK) {
        // Neither the address nor the body is logged: either may carry a key.
        log::warning("an HTTP request failed: {}",
                     curl_easy_strerror(result == CURLE_WRITE_ERROR ? CURLE_FILESIZE_EXCEEDED : result));
        return {.error = classify(result)};
    }
    long status = 0;
    curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
    return {.status = static_cast<int>(status), .body = std::move(m_body)};
}

std::size_t HttpTransfer::onBytes(char* bytes, std::size_t, std::size_t count, void* transfer) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    const std::size_t room = self.m_request.maxBytes - self.m_body.size();
    if (count <= room) {
        self.m_body.append(bytes, count);
        return count;
    }
    if (self.m_request.cutLonger) {
        self.m_body.append(bytes, room);
        self.m_cut = true;
    }
    return CURL_WRITEFUNC_ERROR;
}

bool HttpTransfer::setLimits() {
    // Without this, ending a request would wait for its name look-up.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    // A redirect would take the caller's headers, which may hold a key, to whatever host it names.
    set(CURLOPT_FOLLOWLOCATION, m_request.headers.empty() ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    set(CURLOPT_CONNECTTIMEOUT_MS, asLimit(m_request.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, asLimit(m_request.timeout));
    // A response to be cut is to be read, however long it says it is.
    if (!m_request.cutLonger) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_request.maxBytes));
    // The usual way to trust a server of one's own, which curl leaves to its callers.
    if (const char* trusted = std::getenv("SSL_CERT_FILE"); trusted && *trusted) set(CURLOPT_CAINFO, trusted);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::onBytes);
    set(CURLOPT_WRITEDATA, this);
    return set(CURLOPT_PROTOCOLS_STR, PROTOCOLS) && set(CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS) &&
           set(CURLOPT_SSL_VERIFYPEER, 1L) && set(CURLOPT_SSL_VERIFYHOST, 2L);
}

bool HttpTransfer::setMessage() {
    if (!isOneLine(m_request.url) || !isOneLine(m_request.agent) ||
        !std::ranges::all_of(m_request.headers, isOneLine)) {
        return false;
    }
    const auto addHeader = [this](const char* header) {
        m_headers.reset(curl_slist_append(m_headers.release(), header));
    };
    for (const std::string& header : m_request.headers) addHeader(header.c_str());
    // Otherwise a large body waits a second for a go-ahead that simple servers never send.
    addHeader("Expect:");
    set(CURLOPT_HTTPHEADER, m_headers.get());
    set(CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    set(CURLOPT_USERAGENT, m_request.agent.c_str());
    if (m_request.method == kHttpPost) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
        set(CURLOPT_POSTFIELDS, m_request.body.data());
    }
    return set(CURLOPT_URL, m_request.url.c_str());
}

}  // namespace xq::platform
