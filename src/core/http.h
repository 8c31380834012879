#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/constants.h"
#include "base/object.h"

namespace xq {

class HttpTransport;

/// One HTTP request, started at most once and answered once. The callback may end it. A request that is
/// ended early is never answered.
///
/// On Android the host carries it out, always as a POST and without an agent or headers of the caller's.
class Http : public Object {
public:
    using EventCallback = Callback<void(Http&)>;

    /// `responseType` is always `kHttpReserved`.
    Http(HttpMethod method, int responseType, std::string_view url);
    ~Http() override;

    void setEvent(EventCallback callback) { m_callback = std::move(callback); }

    void setData(std::string_view body);
    /// Android knows one limit only, and takes the first for it.
    void setTimeout(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds timeout);
    void setAgent(std::string_view agent);
    /// As "Name: value".
    void addHeader(std::string_view header);
    /// Reads no more than the first `bytes` of the response: a longer one is cut there, not failed.
    void setMaxResponse(std::size_t bytes);

    void execute();
    /// Ends a running request early; it is still answered.
    void abortRequest();

    // Until the request is finished these give 0, false and the empty text.

    /// 0 when a response came, whatever its status code.
    int getError() const;
    int getResponseCode() const;
    std::string getResponse() const;
    bool getAbort() const;

    /// Numbers that the caller keeps with the request.
    void setInt(std::string_view key, int value);
    int getInt(std::string_view key, int fallback = 0) const;

private:
    std::unique_ptr<HttpTransport> m_transport;
    EventCallback m_callback;
    std::map<std::string, int, std::less<>> m_ints;
};

}  // namespace xq
