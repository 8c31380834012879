#pragma once

// Only for the files that carry the network: Asio is slow to compile.

#include <functional>
#include <map>
#include <memory>
#include <optional>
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

class Ticket;

/// Counts the connections over all ports, and the bytes that wait to be sent on them, in all and for
/// each address. One address may have three quarters of each, so that the others are never locked out.
class Admission {
public:
    Admission(int connections, std::size_t unsentBytes);

    /// Empty when there is no room for another connection, or none for this address.
    std::unique_ptr<Ticket> admit(const std::string& address);

private:
    friend class Ticket;

    struct Use {
        int connections = 0;
        std::size_t unsentBytes = 0;
    };
    using Addresses = std::map<std::string, Use>;

    const Use m_most;
    const Use m_mostForOne;
    Use m_all;
    Addresses m_addresses;
};

/// Counts a connection against its address for as long as it is kept. The admission must outlive it.
class Ticket {
public:
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket();

    /// False, and nothing counted, when the address or the server may not have that many more waiting.
    bool holdUnsent(std::size_t bytes);
    void releaseUnsent(std::size_t bytes);

private:
    friend class Admission;

    Ticket(Admission& admission, Admission::Addresses::iterator address);

    Admission& m_admission;
    Admission::Addresses::iterator m_address;
    std::size_t m_unsentBytes = 0;
};

struct Accepted {
    tcp::socket socket;
    Peer peer;
    std::shared_ptr<void> atPort;    ///< counts against the peer's address at this port while it is kept
    std::unique_ptr<Ticket> ticket;  ///< and this at all ports
};

/// A listening port.
class Listener {
public:
    using Handler = std::function<void(Accepted)>;

    /// Throws, with a line for the user, when the port cannot be had. `connectionsPerAddress` bounds
    /// those at this port, beside what the admission allows.
    Listener(asio::io_context& io, const std::string& address, int port, Admission& admission,
             int connectionsPerAddress, Handler handler);

    int port() const { return m_acceptor.local_endpoint().port(); }

private:
    void accept();
    void admit(tcp::socket socket);

    tcp::acceptor m_acceptor;
    asio::steady_timer m_retry;
    Admission& m_admission;
    int m_connectionsPerAddress;
    Handler m_handler;
    std::map<std::string, std::weak_ptr<void>> m_atPort;
};

/// Runs the connection until either side ends it. The service and the limits must outlive the loop.
void servePackets(Accepted connection, PacketService& service, const Limits& limits);

/// Answers one request and closes the connection. A handler that has no answer yet is asked again a little
/// later, for as long as the exchange may take.
void serveHttp(Accepted connection, std::function<std::optional<HttpResponse>(const HttpRequest&)> handler,
               const Limits& limits);

}  // namespace xq::server
