#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "platform/mailbox.h"

namespace xq::platform {

struct HttpRequest {
    HttpMethod method = kHttpGet;
    std::string url;
    std::string body;
    std::vector<std::string> headers;  ///< each as "Name: value"; with any, no redirect is followed
    std::string agent = "xiangqi";
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds timeout{30'000};  ///< for the whole exchange
    std::size_t maxBytes = 8 << 20;             ///< of the response
    /// A longer response is then cut at `maxBytes` and taken as it is, rather than failed.
    bool cutLonger = false;
};

enum class HttpError { None = 0, BadRequest, Network, Certificate, Timeout, TooLarge, Aborted };

struct HttpResponse {
    HttpError error = HttpError::None;
    int status = 0;
    std::string body;

    bool ok() const { return error == HttpError::None && status == 200; }
};

/// Fetches over http and https and nothing else, redirects included, with certificates checked.
class HttpClient {
public:
    enum class Id {};
    using Done = std::function<void(const HttpResponse&)>;

    explicit HttpClient(Mailbox& mailbox);
    ~HttpClient();

    /// `done` is called once, through the mailbox, unless the request is cancelled.
    Id start(HttpRequest request, Done done);

    /// Ends a request early; `done` gets `HttpError::Aborted`, unless the response was already in.
    void abort(Id id);

    /// Ends a request; `done` is not called.
    void cancel(Id id);
    void cancelAll();

private:
    class Worker;

    void finish(Id id, const HttpResponse& response);

    Outbox m_outbox;
    std::map<Id, Done> m_waiting;
    int m_lastId = 0;
    std::unique_ptr<Worker> m_worker;  // from the first request on
};

}  // namespace xq::platform
