/*
 * Collects a request's settings, hands them to the engine's HTTP client on `execute`, and keeps
 * the response for the getters. The id that the client returns marks the request as started, and
 * is what `abort` and the destructor refer to. Until a response arrives, the getters read a
 * default one.
 */
#include "core/engine_access.h"
#include "core/http_transport.h"
#include "platform/services.h"

namespace xq {
namespace {

class EngineRequest final : public HttpTransport {
public:
    EngineRequest(HttpMethod method, std::string_view url, Finished finished)
        : m_request{.method = method, .url = std::string(url)}, m_finished(std::move(finished)) {}

    ~EngineRequest() override {
        // The completion lambda holds `this`, so a started request has to be cancelled before the
        // object goes.
        if (m_id) m_client.cancel(*m_id);
    }

    void setData(std::string_view body) override { m_request.body = body; }
    void setAgent(std::string_view agent) override { m_request.agent = agent; }
    void addHeader(std::string_view header) override { m_request.headers.emplace_back(header); }

    void setMaxResponse(std::size_t bytes) override {
        m_request.maxBytes = bytes;
        m_request.cutLonger = true;
    }

    void setTimeout(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds timeout) override {
        m_request.connectTimeout = connectTimeout;
        m_request.timeout = timeout;
    }

    void execute() override {
        // `m_id` is never cleared, so a finished request does not start again either.
        if (m_id) return;
        m_id = m_client.start(m_request, [this](const platform::HttpResponse& response) {
            // The response is stored first because the callback reads it through the getters.
            // `m_finished` stays last: the callback may end the request, and this object with it.
            m_response = response;
            m_finished();
        });
    }

    void abort() override {
        if (m_id) m_client.abort(*m_id);
    }

    int error() const override { return static_cast<int>(m_response.error); }
    int responseCode() const override { return m_response.status; }
    std::string response() const override { return m_response.body; }
    bool aborted() const override { return m_response.error == platform::HttpError::Aborted; }

private:
    platform::HttpClient& m_client = engine().services().http();
    platform::HttpRequest m_request;
    Finished m_finished;
    std::optional<platform::HttpClient::Id> m_id;
    platform::HttpResponse m_response;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::throughEngine(HttpMethod method, std::string_view url,
                                                            Finished finished) {
    return std::make_unique<EngineRequest>(method, url, std::move(finished));
}

}  // namespace xq
