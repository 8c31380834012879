/*
 * Sends signed API requests and sees to it that each one's outcome reaches the right listener.
 * `post` moves the current exchange to the replaced ones and starts a new one; when an answer
 * comes, the exchange is compared with the current one to choose between a real outcome and
 * `onFailed`. A time-out can end only the current exchange. Every end of the current one goes
 * through `destroyHttpRequest`, which also closes the progress dialog.
 */
#include "online/http/http_manager.h"

#include <utility>

#include "base/app_run.h"
#include "base/log.h"
#include "core/http.h"
#include "core/timer.h"
#include "online/user_info.h"
#include "ui/progress_dialog.h"
#include "wire/signature.h"

namespace xq {
namespace {

constexpr int HTTP_OK = 200;
constexpr std::string_view NETWORK_ERROR = "NetWorkError";

bool isEmpty(const ICallBack& callbacks) {
    return !callbacks.onSuccessed && !callbacks.onFailed && !callbacks.onJsonError &&
           !callbacks.onNetWorkError && !callbacks.onAbort;
}

/// Never to be logged: it holds the login key, and in a login the app key.
std::string signedText(std::string_view method, const json::json_node& param) {
    auto request = json::json_node::object({{"method", method}});
    request.set("param", param);
    // The common members go in before the signature is made, so that `withSignature` gets the
    // complete record.
    PhpInfo::getInstance().genTreeMap(request);
    return json::encode(wire::withSignature(std::move(request)));
}

std::optional<json::json_node> decodeReply(std::string_view text, std::optional<std::size_t> maxBytes) {
    // The transport stops reading at the limit, so a reply of just that length may have been cut.
    if (!maxBytes || text.size() < *maxBytes) return json::decode(text);
    log::info("a reply of at least {} bytes is read as far as {}", text.size(), *maxBytes);
    return json::decodePrefix(text, *maxBytes);
}

}  // namespace

/// A request that is under way.
struct HttpManager::Exchange : Object {
    // The method is copied into a string, since the request holds only a view and the exchange
    // outlives the call to `post`.
    Exchange(const ApiRequest& request, ICallBack listeners)
        : method(request.method),
          maxReplyBytes(request.maxReplyBytes),
          callbacks(std::move(listeners)),
          http(own<Http>(kHttpPost, kHttpReserved, PhpInfo::getInstance().urlOf(request.url))) {}

    std::string method;
    std::optional<std::size_t> maxReplyBytes;
    ICallBack callbacks;
    Owned<Http> http;
    Timer timeout;
};

HttpManager::HttpManager() = default;
HttpManager::~HttpManager() = default;

HttpManager& HttpManager::getInstance() {
    return AppRun::local<HttpManager>();
}

void HttpManager::post(const ApiRequest& request, const ICallBack& callbacks) {
    if (isEmpty(callbacks)) return;
    if (request.tips) ProgressDialog::show(*request.tips, true, callbacks.onAbort);
    // Must come before `m_current` is assigned, which would otherwise destroy the old exchange
    // while it is under way.
    replaceCurrent(request.method);

    m_current = own<Exchange>(request, callbacks);
    Exchange* exchange = m_current.get();
    exchange->timeout.once(request.timeout, {exchange, [this] { onTimeout(); }});
    // The comparison is made when the answer arrives, not now, as the exchange may have been
    // replaced in between.
    exchange->http->setEvent({exchange, [this, exchange] {
                                  exchange == m_current.get() ? onAnswer() : onReplacedAnswer(*exchange);
                              }});
    exchange->http->setData(getData(request));
    if (request.maxReplyBytes) exchange->http->setMaxResponse(*request.maxReplyBytes);
    exchange->http->execute();
}

std::string HttpManager::getData(const ApiRequest& request) {
    return std::string(wire::REQUEST_BODY_PREFIX) + signedText(request.method, request.data);
}

std::string HttpManager::getMethodData(std::string_view method, const json::json_node& param) {
    if (param.get_value()) return signedText(method, param);
    return signedText(method, json::json_node::object({{"uid", UserInfo::getInstance().getUid()}}));
}

void HttpManager::replaceCurrent(std::string_view newMethod) {
    if (m_current) {
        // `onTimeout` acts on whatever is current, so an old timer left running would end the new
        // request.
        m_current->timeout.stop();
        m_replaced.push_back(std::move(m_current));
    }
    // Whoever asks the same again is to hear the outcome of the new request only.
    for (const Owned<Exchange>& replaced : m_replaced) {
        if (replaced->method == newMethod) replaced->callbacks = {};
    }
}

void HttpManager::onAnswer() {
    const Http& http = *m_current->http;
    if (http.getError() != 0 || http.getResponseCode() != HTTP_OK) {
        // Logged before `destroyHttpRequest`, which destroys the exchange that `http` and the
        // method belong to.
        log::warning("request '{}' failed: error {}, status {}", m_current->method, http.getError(),
                     http.getResponseCode());
        destroyHttpRequest().onNetWorkError(NETWORK_ERROR);
    } else if (const auto reply = decodeReply(http.getResponse(), m_current->maxReplyBytes)) {
        destroyHttpRequest().onSuccessed(*reply);
    } else {
        // The reader's text may quote the reply, keys and all, so it stays out of the log.
        log::warning("the reply to '{}' is no JSON", m_current->method);
        const std::string reason = json::ErrorString().value_or("");
        destroyHttpRequest().onJsonError(reason);
    }
}

void HttpManager::onReplacedAnswer(const Exchange& exchange) {
    // Copied first, because the erasure destroys the exchange that the parameter refers to. The
    // answer itself is not looked at, and the dialog is left to the current request.
    const ICallBack::OnError onFailed = exchange.callbacks.onFailed;
    std::erase_if(m_replaced, [&](const Owned<Exchange>& replaced) { return replaced.get() == &exchange; });
    onFailed("onFailed");
}

void HttpManager::onTimeout() {
    log::warning("request '{}' timed out", m_current->method);
    destroyHttpRequest().onNetWorkError(NETWORK_ERROR);
}

ICallBack HttpManager::destroyHttpRequest() {
    // Taken out before the reset destroys their owner; the caller then invokes one of them on the
    // returned object.
    ICallBack callbacks = std::move(m_current->callbacks);
    m_current.reset();
    ProgressDialog::stop();
    return callbacks;
}

}  // namespace xq
