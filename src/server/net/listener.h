#pragma once

// Only for the files that carry the network: Asio is slow to compile.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/link.h"
#include "server/options.h"

namespace xq::server {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

struct Accepted {
    tcp::socket socket;
    Peer peer;
    std::shared_ptr<void> ticket;  ///< counts against the peer's address for as long as it is kept
};

/// A listening port.
class Listener {
public:
    using Handler = std::function<void(Accepted)>;

    /// Throws, with a line for the user, when the port cannot be had.
    Listener(asio::io_context& io, const std::string& address, int port, int connectionsPerAddress,
             Handler handler);

    int port() const { return m_acceptor.local_endpoint().port(); }

private:
    void accept();
    void admit(tcp::socket socket);

    tcp::acceptor m_acceptor;
    asio::steady_timer m_retry;
    int m_connectionsPerAddress;
    Handler m_handler;
    std::map<std::string, std::weak_ptr<void>> m_tickets;
};

/// Runs the connection until either side ends it. The service and the limits must outlive the loop.
void servePackets(Accepted connection, PacketService& service, const Limits& limits);

/// Answers one request and closes the connection.
void serveHttp(Accepted connection, std::function<HttpResponse(const HttpRequest&)> handler,
               const Limits& limits);

}  // namespace xq::server
