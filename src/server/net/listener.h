#pragma once

// Only for the files that carry the network: Asio is slow to compile.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

/// Since when bytes have waited on a peer that does not move them: an answer it does not read, or a packet or
/// request it does not finish. A trickle of a few bytes counts as standing still.
class Stall {
public:
    /// Whether bytes wait on the peer from `now` on.
    void waiting(bool waits, Instant now);
    /// The peer has read or sent `bytes`.
    void moved(std::size_t bytes, Instant now);

    std::optional<Instant> since() const { return m_since; }

private:
    std::optional<Instant> m_since;
    std::size_t m_moved = 0;
};

/// The earlier of two stalls.
std::optional<Instant> earliest(std::optional<Instant> one, std::optional<Instant> other);

/// Counts the connections over all ports, in all and for each address, and the bytes that they hold in
/// memory: unsent answers, and packets and HTTP requests not yet whole. No address may have more
/// than a household or a club needs, and the last connections are kept for addresses that have few, so
/// that a few addresses never lock the others out; both are sized from the connections in all. When the
/// bytes run short, the connections whose bytes have waited longest on their peers are dropped, whatever
/// their address, and then, of those that move, the ones that hold the most.
class Admission {
public:
    /// `now` is the clock of the stalls that tickets are given.
    Admission(int connections, std::size_t heldBytes, Clock now = std::chrono::steady_clock::now);

    /// Empty when there is no room for another connection, or none for this address.
    std::unique_ptr<Ticket> admit(const std::string& address);

    int connections() const { return m_connections; }
    int mostForOneAddress() const { return m_mostForOne; }
    /// How many addresses, each taking all it may, hold every connection.
    int addressesToFill() const;

private:
    friend class Ticket;

    /// The connections of each address.
    using Addresses = std::map<std::string, int>;

    /// Drops connections until `more` bytes fit; false when `asking` would be next.
    bool makeRoom(std::size_t more, const Ticket& asking);

    const int m_connections;
    const int m_unreserved;
    const int m_mostForOne;
    const std::size_t m_heldBytes;
    const Clock m_now;
    int m_allConnections = 0;
    std::size_t m_allHeldBytes = 0;
    Addresses m_addresses;
    std::set<Ticket*> m_tickets;
};

/// Counts a connection against its address for as long as it is kept. The admission must outlive it.
class Ticket {
public:
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket();

    /// How the connection is ended when others need its bytes; at most once, and never inside its own
    /// `hold`. Its bytes no longer count from then on.
    void onDropped(std::function<void()> drop) { m_drop = std::move(drop); }

    /// Counts `bytes` in place of what was held before, and since when the peer has left them waiting, if
    /// it has. When that does not fit, others are dropped to make room; false, and nothing changed, when
    /// this one would be next, or has been dropped.
    bool hold(std::size_t bytes, std::optional<Instant> stalledSince = std::nullopt);

private:
    friend class Admission;

    Ticket(Admission& admission, Admission::Addresses::iterator address);

    /// Gives back all that was held, and takes no more.
    void drop();

    Admission& m_admission;
    Admission::Addresses::iterator m_address;
    std::function<void()> m_drop;
    std::size_t m_heldBytes = 0;
    std::optional<Instant> m_stalledSince;
    bool m_dropped = false;
};

struct Accepted {
    tcp::socket socket;
    Peer peer;
    std::shared_ptr<void> atPort;    ///< counts against the peer's address at this port while it is kept
    std::unique_ptr<Ticket> ticket;  ///< and this at all ports
};

/// What limits and logins know a peer by. An IPv6 peer counts by its /64, which one household is given
/// whole.
std::string addressKey(const asio::ip::address& address);

/// A listening port.
class Listener {
public:
    using Handler = std::function<void(Accepted)>;

    /// Throws, with a line for the user, when the port cannot be had. `connectionsPerAddress` bounds
    /// those at this port, beside what the admission allows; `receiveBuffer`, unless 0, what the kernel
    /// holds unread for each.
    Listener(asio::io_context& io, const std::string& address, int port, Admission& admission,
             int connectionsPerAddress, Handler handler, std::size_t receiveBuffer = 0);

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

class AddressPaces;

/// Runs the connection until either side ends it. The service, the limits and the paces must outlive the
/// loop.
void servePackets(Accepted connection, PacketService& service, const Limits& limits, AddressPaces& paces);

/// Answers one request and closes the connection. A handler that has no answer yet is asked again a little
/// later, for as long as the exchange may take.
void serveHttp(Accepted connection, std::function<std::optional<HttpResponse>(const HttpRequest&)> handler,
               const Limits& limits);

}  // namespace xq::server
