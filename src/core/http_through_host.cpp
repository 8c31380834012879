/*
 * Carries requests out through the Android host by way of shared dictionaries. Each request has an
 * id and a dictionary derived from it, whose `kStep` entry tells how far the request has come.
 * `execute` moves it from created to running and calls the host; the completion event comes back
 * to `Requests`, which finds the right callback by id. Settings are refused while the request
 * runs, and results are given only at the finished step, which the code here waits for and does
 * not set.
 */
#include <algorithm>
#include <climits>
#include <map>

#include "base/app_run.h"
#include "base/host_names.h"
#include "base/log.h"
#include "core/dict.h"
#include "core/engine_access.h"
#include "core/host_call.h"
#include "core/http_transport.h"
#include "platform/host/http_request_names.h"
#include "platform/services.h"

namespace xq {
namespace {

using namespace HttpRequestNS;

constexpr std::string_view COMPLETION_EVENT = "httpEvent";

/// Hands out the ids, and the host's completions to the requests that are still there.
class Requests : public Object {
public:
    Requests() { engine().services().host().entries().onHttpEvent = {this, &Requests::onEvent}; }

    int add(HttpTransport::Finished finished) {
        // Ids start at 1 and are not reused while the registry lives, so a late completion cannot
        // reach a newer request.
        s_objs.emplace(++m_lastId, std::move(finished));
        return m_lastId;
    }

    void remove(int id) { s_objs.erase(id); }

private:
    void onEvent(std::string_view event) {
        // The event text carries no id; that is read from the `kResponse` dictionary. If the
        // request has been removed, the lookup fails and the completion is dropped.
        const auto request = s_objs.find(dict(kResponse).getInt(kId));
        if (event == COMPLETION_EVENT && request != s_objs.end()) request->second();
    }

    std::map<int, HttpTransport::Finished> s_objs;
    int m_lastId = 0;
};

class HostRequest final : public HttpTransport {
public:
    HostRequest(std::string_view url, Finished finished) : m_id(m_requests->add(std::move(finished))) {
        // A run that ended in an error may have left a request of this id.
        m_values.delete_();
        m_values.setInt(kStep, kHttpRequestCreate);
        m_values.setString(kUrl, url);
    }

    ~HostRequest() override {
        if (!m_requests) return;
        m_requests->remove(m_id);
        // The callback is removed in either case, but a running request keeps its dictionary, as
        // the host is still at work on it.
        if (mayChange("http_request_destroy", "destroy")) m_values.delete_();
    }

    void setData(std::string_view body) override {
        if (mayChange("http_request_set_data", "set data")) m_values.setString(kData, body);
    }

    void setTimeout(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds) override {
        if (mayChange("http_set_timeout", "set timeout"))
            m_values.setInt(kTimeout, static_cast<int>(connectTimeout.count()));
    }

    void setMaxResponse(std::size_t bytes) override {
        // The entry is an int, so larger limits are held at `INT_MAX`: 3000000000 is stored as
        // 2147483647.
        if (mayChange("http_set_max_response", "set max response"))
            m_values.setInt(kMaxBytes, static_cast<int>(std::min<std::size_t>(bytes, INT_MAX)));
    }

    void setAgent(std::string_view) override { logUnsupported(); }
    void addHeader(std::string_view) override { logUnsupported(); }

    void execute() override {
        // Once the step has left `kHttpRequestCreate`, a second `execute` is logged and does
        // nothing.
        if (!isAt(kHttpRequestCreate, "http_request_execute")) return;
        // The host call is made without a parameter, so the id, the step and the event name must
        // all be in the dictionaries before it.
        dict(kExecute).setInt(kId, m_id);
        m_values.setInt(kStep, kHttpRequestRuning);
        m_values.setString(kEvent, COMPLETION_EVENT);
        HostCall(kHttpPostCall).call();
    }

    void abort() override {
        if (!isAt(kHttpRequestRuning, "http_request_abort")) return;
        // This only raises a flag and notifies the host. The step stays at running, so `aborted`
        // still gives false until the request is finished.
        m_values.setBoolean(kAbort, true);
        engine().services().host().noticeHttpAborts();
    }

    int error() const override {
        return isAt(kHttpRequestFinish, "http_request_get_error") ? m_values.getInt(kError) : 0;
    }

    int responseCode() const override {
        return isAt(kHttpRequestFinish, "http_request_get_response_code") ? m_values.getInt(kCode) : 0;
    }

    std::string response() const override {
        return isAt(kHttpRequestFinish, "http_request_get_response") ? m_values.getString(kRet).value_or("")
                                                                     : "";
    }

    bool aborted() const override {
        return isAt(kHttpRequestFinish, "http_request_get_abort") && m_values.getBoolean(kAbort);
    }

private:
    static void logUnsupported() { log::info("not support on android platform"); }

    bool isAt(Step step, std::string_view operation) const {
        if (m_values.getInt(kStep) == step) return true;
        log::info("{} failed {}", operation, m_id);
        return false;
    }

    // Allows changes at any step but none and running. `setData` after `execute`, for example,
    // logs "can't set data while execute" and leaves the stored body alone.
    bool mayChange(std::string_view operation, std::string_view deed) const {
        const int step = m_values.getInt(kStep);
        if (step == kHttpRequestNone) log::info("{} failed {}, not create", operation, m_id);
        if (step == kHttpRequestRuning)
            log::info("{} failed {}, can't {} while execute ", operation, m_id, deed);
        return step != kHttpRequestNone && step != kHttpRequestRuning;
    }

    // At the end of a run the registry may go before a request does.
    WeakRef<Requests> m_requests = &AppRun::local<Requests>();
    // Members are made in order of declaration: the registry gives the id, and the id picks the
    // dictionary, so these three must keep their order.
    int m_id;
    dict m_values{dictionaryOf(m_id)};
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::throughHost(std::string_view url, Finished finished) {
    return std::make_unique<HostRequest>(url, std::move(finished));
}

}  // namespace xq
