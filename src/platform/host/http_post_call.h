#pragma once

#include <map>

#include "platform/host/host.h"
#include "platform/net/http_client.h"

namespace xq::platform {

/// "HttpPost": sends the request that the store names, and leaves the outcome in its dictionary.
class HttpPostCall {
public:
    HttpPostCall(const HostContext& context, const HostEntries& entries)
        : m_context(context), m_entries(entries) {}

    void start();
    void noticeAborts();
    void reset() { m_running.clear(); }

private:
    void finish(int id, const HttpResponse& response);

    HostContext m_context;
    const HostEntries& m_entries;
    std::map<int, HttpClient::Id> m_running;
};

}  // namespace xq::platform
