#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"

namespace xq::test {

/// A small HTTP server on a thread of its own, which answers as it is told and remembers what it was asked.
class HttpPeer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  ///< by their names in lower case
        std::string body;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;
        bool announcesLength = true;
    };

    /// Runs on the server's thread. No reply leaves the client waiting.
    using Handler = std::function<std::optional<Reply>(const Request&)>;

    HttpPeer();
    ~HttpPeer();

    std::string url(std::string_view path = "") const;

    /// The empty path stands for all that have no handler of their own; without one they get 404.
    void handle(const std::string& path, Handler handler);
    void serve(const std::string& path, Reply reply);
    void stall(const std::string& path);

    /// The oldest request not yet taken; absent if none comes in time.
    std::optional<Request> takeRequest(std::chrono::milliseconds patience = PEER_PATIENCE);

private:
    void run(const std::stop_token& stop);
    Handler record(const Request& request);

    LoopbackListener m_listener;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::map<std::string, Handler> m_handlers;
    std::deque<Request> m_requests;
    std::jthread m_thread;
};

}  // namespace xq::test
