#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/json.h"
#include "base/object.h"
#include "online/http/php_info.h"

namespace xq {

/// One call of the HTTP API.
struct ApiRequest {
    Endpoint url;
    std::string_view method;
    std::optional<std::string_view> tips;  ///< the progress dialog's text; without one there is no dialog
    json::json_node data;                  ///< the parameters
    std::chrono::milliseconds timeout{10000};
    /// A longer reply is read only so far, as if it ended there.
    std::optional<std::size_t> maxReplyBytes;
};

/// Who hears how a request ended. One of the first four is called, unless it is empty or its owner gone.
struct ICallBack {
    using OnReply = Callback<void(const json::json_node&)>;
    using OnError = Callback<void(std::string_view message)>;

    OnReply onSuccessed;     ///< the reply is JSON, whatever its "flag" says
    OnError onFailed;        ///< a request of another method has replaced this one
    OnError onJsonError;     ///< the reply is no JSON object or list
    OnError onNetWorkError;  ///< no connection, a status other than 200, or the time-out
    /// The player has closed the progress dialog. The request goes on, and its outcome follows.
    Callback<void()> onAbort;

    /// For a caller to whom all three failures are the same.
    static ICallBack either(const OnReply& success, const OnError& failure) {
        return {success, failure, failure, failure};
    }
};

/// Signs and posts the API's requests. One of them is current at a time.
///
///     HttpManager::getInstance().post({.url = PhpInfo::develop, .method = "...", .data = parameters},
///                                     ICallBack::either({this, &Hall::onReply}, {this, &Hall::onError}));
class HttpManager : public Object {
public:
    HttpManager();
    ~HttpManager() override;

    static HttpManager& getInstance();

    /// Replaces the current request, which runs on but can only fail. With no callback at all, nothing is
    /// sent. When the current request ends the progress dialog closes, whoever opened it.
    void post(const ApiRequest& request, const ICallBack& callbacks);

    /// The body that is posted for a request.
    static std::string getData(const ApiRequest& request);

    /// The signed JSON text of a request that the host sends. Without parameters it carries the player's id.
    static std::string getMethodData(std::string_view method, const json::json_node& param = json::nil_node);

private:
    struct Exchange;

    void replaceCurrent(std::string_view newMethod);
    void onAnswer();
    void onReplacedAnswer(const Exchange& exchange);
    void onTimeout();

    /// Ends the current request before anyone is told, so that its callbacks are free to post the next.
    ICallBack destroyHttpRequest();

    Owned<Exchange> m_current;
    std::vector<Owned<Exchange>> m_replaced;
};

}  // namespace xq
