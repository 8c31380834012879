#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

namespace xq::platform {

/// One try at a TCP connection, name look-up included, on the I/O thread.
class Connector : public std::enable_shared_from_this<Connector> {
public:
    using Socket = boost::asio::ip::tcp::socket;
    using Done = std::function<void(std::optional<Socket>)>;

    explicit Connector(boost::asio::io_context& context);
    ~Connector();

    /// `done` is called once, later, unless the try is cancelled. The socket notices a dead link by itself.
    void start(const std::string& host, int port, std::chrono::milliseconds limit, Done done);
    void cancel();

private:
    using Endpoints = std::vector<boost::asio::ip::tcp::endpoint>;
    class LookUp;

    void connect(const Endpoints& endpoints);
    void fail(std::string_view reason);
    void conclude(std::optional<Socket> socket);

    Socket m_socket;
    boost::asio::steady_timer m_deadline;
    std::string m_address;
    std::unique_ptr<LookUp> m_lookUp;
    Done m_done;
};

}  // namespace xq::platform
