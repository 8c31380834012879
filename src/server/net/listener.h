#pragma once

// Only for the files that carry the network: Asio is slow to compile.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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
/// request it does not finish. A peer is expected to move what its connection holds within a few seconds;
/// what it moves puts the instant forward only by its part of that, so that a trickle counts as standing
/// still, and a large download at a good pace does not.
class Stall {
public:
    /// Whether bytes wait on the peer from `now` on.
    void waiting(bool waits, Instant now);
    /// The peer has read or sent `bytes` of a connection that holds `held`.
    void moved(std::size_t bytes, std::size_t held, Instant now);

    std::optional<Instant> since() const { return m_since; }

private:
    std::optional<Instant> m_since;
};

/// Counts the connections over all ports, in all, for each address and for each IPv6 site, and the bytes
/// that they hold in memory: unsent answers, and packets and HTTP requests not yet whole. No address may
/// have more than a household or a club needs, nor a site more than a few addresses, and the last
/// connections are kept for addresses that have few, so that a few addresses never lock the others out;
/// all are sized from the connections in all. When the bytes run short, each address that holds bytes has
/// an equal share of them, and a site that of a few addresses, and what one leaves unused is for the
/// others: so only the address or site that holds the most is dropped from, of a site its address that
/// holds the most, and of that address's connections first the one whose bytes have waited longest on
/// their peer, for what it holds, and then the one that holds the most.
class Admission {
public:
    /// `now` is the clock of the stalls that tickets are given.
    Admission(int connections, std::size_t heldBytes, Clock now = std::chrono::steady_clock::now);

    /// Empty when there is no room for another connection, or none for this address or its site.
    std::unique_ptr<Ticket> admit(const std::string& address);

    int connections() const { return m_connections; }
    int mostForOneAddress() const { return m_mostForOne; }
    /// How many addresses, each taking all it may, hold every connection.
    int addressesToFill() const;

    Instant now() const { return m_now(); }

private:
    friend class Ticket;

    /// The next to drop first.
    struct ByRank {
        bool operator()(const Ticket* one, const Ticket* other) const;
    };

    struct Address;
    /// What has one share of the bytes: an address, or an IPv6 site, which may hold `addresses` shares;
    /// a site weighs what its heaviest address holds, and more once it holds more than its shares, so
    /// that walking its prefixes wins it little.
    struct Unit {
        std::size_t addresses = 1;
        std::size_t heldBytes = 0;
        std::set<std::pair<std::size_t, Address*>> byHeld;  ///< its addresses that hold bytes
        std::size_t weight() const;
    };
    struct Address {
        int connections = 0;
        std::size_t heldBytes = 0;
        std::set<Ticket*, ByRank> holding;  ///< its tickets that hold bytes
        Unit own;                           ///< its unit when it has no site
        Unit* unit = &own;                  ///< the map keeps it in place
    };
    using Addresses = std::map<std::string, Address>;
    struct Site {
        int connections = 0;
        Unit unit;
    };
    using Sites = std::map<std::string, Site>;

    /// Drops connections until `more` bytes fit beside what `asking`, held at `asked` bytes, has;
    /// false when `asking` would be next.
    bool makeRoom(std::size_t more, const Ticket& asking, std::size_t asked);
    /// Counts `bytes` for `ticket` in place of what it held.
    void count(Ticket& ticket, std::size_t bytes);

    const int m_connections;
    const int m_unreserved;
    const int m_mostForOne;
    const std::size_t m_heldBytes;
    const Clock m_now;
    int m_allConnections = 0;
    std::size_t m_allHeldBytes = 0;
    Addresses m_addresses;
    Sites m_sites;
    /// The units that hold bytes, by their weight.
    std::set<std::pair<std::size_t, Unit*>> m_byHeld;
};

/// Counts a connection against its address for as long as it is kept. The admission must outlive it.
class Ticket {
public:
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket();

    /// How the connection is ended, and why, when others need its bytes; at most once, and never inside
    /// its own `hold`. Its bytes no longer count from then on.
    void onDropped(std::function<void(std::string_view why)> drop) { m_drop = std::move(drop); }

    /// Counts `bytes` in place of what was held before, and since when the peer has left them waiting, if
    /// it has. When that does not fit, others are dropped to make room; false, and nothing changed, when
    /// this one would be next, or has been dropped.
    bool hold(std::size_t bytes, std::optional<Instant> stalledSince = std::nullopt);

    std::size_t heldBytes() const { return m_heldBytes; }
    Admission& admission() const { return m_admission; }

    /// Why a connection is dropped, or refused more, when the bytes run short.
    static constexpr std::string_view OVER_SHARE = "its address holds more than its share of the memory";

private:
    friend class Admission;

    Ticket(Admission& admission, Admission::Addresses::iterator address,
           std::optional<Admission::Sites::iterator> site);

    /// Gives back all that was held, and takes no more.
    void drop();

    Admission& m_admission;
    Admission::Addresses::iterator m_address;
    std::optional<Admission::Sites::iterator> m_site;
    std::function<void(std::string_view)> m_drop;
    std::size_t m_heldBytes = 0;
    std::optional<Instant> m_stalledSince;
    bool m_dropped = false;
};

/// What a connection holds for its peer, counted on its ticket: bytes that wait for the peer to send the
/// rest of them, and bytes that wait for it to read them. Both kinds of connection count so, so that a
/// change to whom is dropped is made once; both write in pieces and tell each, so that a peer that reads
/// slowly is seen to move.
class Holding {
public:
    explicit Holding(Ticket& ticket) : m_ticket(ticket) {}

    /// Whether a request or packet is begun and not yet whole.
    void receiving(bool waits) { m_unfinished.waiting(waits, m_ticket.admission().now()); }
    void received(std::size_t bytes) {
        m_unfinished.moved(bytes, m_ticket.heldBytes(), m_ticket.admission().now());
    }
    /// Whether an answer waits to be read.
    void sending(bool waits) { m_unread.waiting(waits, m_ticket.admission().now()); }
    void sent(std::size_t bytes) { m_unread.moved(bytes, m_ticket.heldBytes(), m_ticket.admission().now()); }

    /// Counts all that the connection holds; false when it is the one to give way.
    bool hold(std::size_t bytes);

private:
    Ticket& m_ticket;
    Stall m_unfinished;
    Stall m_unread;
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
/// The /48 of an IPv6 key, which one site is given whole; none for other keys.
std::optional<std::string> siteKey(const std::string& addressKey);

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
    /// The connections of each address at this port; shared with them, which may outlive the listener.
    std::shared_ptr<std::map<std::string, int>> m_atPort = std::make_shared<std::map<std::string, int>>();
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
