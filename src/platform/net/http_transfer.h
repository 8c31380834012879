#pragma once

#include <memory>

#include <curl/curl.h>

#include "platform/net/http_client.h"

namespace xq::platform {

/// One request as curl sees it, with every limit applied. It runs in `multi` for as long as it exists.
class HttpTransfer {
public:
    HttpTransfer(CURLM* multi, HttpRequest request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    /// False for a request that cannot be sent as it stands.
    bool isRunning() const { return m_running; }

    const CURL* handle() const { return m_handle.get(); }

    HttpResponse takeResponse(CURLcode result);

private:
    static std::size_t onBytes(char* bytes, std::size_t, std::size_t count, void* transfer);

    template <class Value>
    bool set(CURLoption option, Value value) {
        return curl_easy_setopt(m_handle.get(), option, value) == CURLE_OK;
    }

    bool setLimits();
    bool setMessage();

    CURLM* m_multi;
    HttpRequest m_request;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> m_headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> m_handle{curl_easy_init(), curl_easy_cleanup};
    std::string m_body;
    bool m_cut = false;
    bool m_running = false;
};

}  // namespace xq::platform
