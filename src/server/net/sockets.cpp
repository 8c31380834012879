#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "base/log.h"
#include "server/log_pace.h"
#include "server/net/address_pace.h"
#include "server/net/listener.h"
#include "wire/link.h"

namespace xq::server {
namespace {

using RealClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds ACCEPT_RETRY{100};

/// More than one exchange needs; a larger buffer is given back once it has been sent.
constexpr std::size_t KEPT_BUFFER = 4 * 1024;

/// More than a club's players behind one router need, each with a hall, a room and a request under way.
constexpr int MOST_FOR_ONE_ADDRESS = 1000;

/// Of all the connections, one address may hold at most this share, however few they are, so that it
/// takes many addresses to fill them.
constexpr int SHARE_OF_ONE_ADDRESS = 16;

/// What a household needs. Only an address with fewer than this may take the last quarter of the
/// connections, which a few addresses could otherwise fill.
constexpr int FEW_FOR_ONE_ADDRESS = 16;

/// A site may hold the connections of this many addresses, so that walking its prefixes wins it little.
constexpr int SITE_SHARE = 4;

/// Within how long a peer is expected to move what its connection holds: a megabyte at 100 KB/s.
constexpr Seconds PACE{10};

std::optional<Instant> earliest(std::optional<Instant> one, std::optional<Instant> other) {
    if (!one || !other) return one ? one : other;
    return std::min(*one, *other);
}

std::string addressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

std::optional<Peer> peerOf(const tcp::socket& socket) {
    ErrorCode remoteError;
    ErrorCode localError;
    const asio::ip::address remote = socket.remote_endpoint(remoteError).address();
    const asio::ip::address local = socket.local_endpoint(localError).address();
    if (remoteError || localError) return std::nullopt;
    // A player on this computer may log in over loopback and then be sent to the public name.
    return Peer{remote == local ? "this computer" : addressKey(remote), addressText(local)};
}

void tune(tcp::socket& socket) {
    wire::tuneLink(socket.native_handle());
    // The kernel is to hold little for a peer that does not read.
    boost::system::error_code ignored;
    socket.set_option(tcp::socket::send_buffer_size(32 * 1024), ignored);
}

/// Kept alive by its pending operations, of which there is a read or a pause until it is closed.
class PacketConnection final : public Link, public std::enable_shared_from_this<PacketConnection> {
public:
    PacketConnection(Accepted accepted, PacketService& service, const Limits& limits, AddressPaces& paces)
        : m_accepted(std::move(accepted)),
          m_service(service),
          m_limits(limits),
          m_addressPace(paces.join(peer().address, siteKey(peer().address), RealClock::now())),
          m_watchdog(socket().get_executor()),
          m_pause(socket().get_executor()),
          m_holding(ticket()) {}

    void start() {
        tune(socket());
        ticket().onDropped([this](std::string_view why) { drop(why); });
        watch();
        readWithinBudget(0);
    }

    const Peer& peer() const override { return m_accepted.peer; }

    void send(const wire::PacketWriter& packet) override {
        if (!socket().is_open()) return;
        const std::string& bytes = packet.bytes();
        const std::size_t needed = m_queued.size() + bytes.size();
        // Counted as allocated: a string that grows doubles.
        const std::size_t capacity =
            needed <= m_queued.capacity() ? m_queued.capacity() : std::max(needed, 2 * m_queued.capacity());
        m_holding.sending(true);
        if (needed > m_limits.unsentBytes) return drop("it does not read");
        if (!hold(capacity)) return drop(Ticket::OVER_SHARE);
        m_queued.reserve(capacity);
        m_queued += bytes;
        if (m_sending.empty()) write();
    }

    void close() override {
        if (!socket().is_open()) return;
        ErrorCode ignored;
        socket().close(ignored);
        m_watchdog.cancel();
        m_pause.cancel();
        asio::post(socket().get_executor(), [self = shared_from_this()] { self->m_service.onClosed(*self); });
    }

private:
    tcp::socket& socket() { return m_accepted.socket; }
    Ticket& ticket() { return *m_accepted.ticket; }

    /// A completion handler that goes on with `step` unless the operation failed or the link is closed.
    template <class... Results>
    auto then(void (PacketConnection::*step)(Results...)) {
        return [self = shared_from_this(), step](ErrorCode error, Results... results) {
            if (error) self->close();
            if (self->socket().is_open()) (self.get()->*step)(results...);
        };
    }

    void drop(std::string_view reason) {
        paced::info("Dropped a connection from {}: {}", peer().address, reason);
        close();
    }

    void watch() {
        const Instant now = RealClock::now();
        const Instant deadline =
            m_lastPacket ? *m_lastPacket + m_limits.silence : m_opened + m_limits.firstPacket;
        if (now >= deadline) return drop("it has fallen silent");
        m_watchdog.expires_at(std::min(deadline, now + m_limits.silence));
        m_watchdog.async_wait(then(&PacketConnection::watch));
    }

    void read() { socket().async_read_some(asio::buffer(m_chunk), then(&PacketConnection::onRead)); }

    void onRead(std::size_t size) {
        m_holding.received(size);
        m_decoder.feed({m_chunk.data(), size});
        try {
            deliver();
        } catch (const std::exception& error) {
            return drop(error.what());
        }
        if (m_decoder.isBroken()) return drop("its bytes are no packet");
        if (!socket().is_open()) return;
        // Else the memory of one large packet would stay for as long as the connection.
        if (!m_decoder.hasPending() && m_decoder.capacity() > KEPT_BUFFER) m_decoder = {};
        m_holding.receiving(m_decoder.hasPending());
        if (!hold(m_queued.capacity())) return drop(Ticket::OVER_SHARE);
        readWithinBudget(size);
    }

    void deliver() {
        while (socket().is_open()) {
            const std::optional<wire::Packet> packet = m_decoder.next();
            if (!packet) return;
            m_lastPacket = RealClock::now();
            m_service.onPacket(*this, *packet);
        }
    }

    /// Without the budget a flood, relayed, would fill the opponent's queue and cost that player the link;
    /// without the address's, many connections would sum to any flood.
    void readWithinBudget(std::size_t justRead) {
        const Instant now = RealClock::now();
        if (now >= m_budgetRenewal) {
            m_budgetRenewal = now + Seconds(1);
            m_budgetSpent = 0;
        }
        m_budgetSpent += justRead;
        m_addressPace.spend(justRead, now);
        const Instant next = std::max(m_budgetSpent < m_limits.readBytesPerSecond ? now : m_budgetRenewal,
                                      m_addressPace.readableAt(now));
        m_overrun.read(bytesWaiting(), next > now, now);
        if (next <= now) return read();
        const std::optional<Instant> dropAt = m_overrun.dropAt(m_limits.overrun);
        if (dropAt && now >= *dropAt) return drop("it keeps sending faster than it may be read");
        m_pause.expires_at(dropAt ? std::min(next, *dropAt) : next);
        m_pause.async_wait(then(&PacketConnection::resume));
    }

    void resume() {
        m_overrun.resumed(bytesWaiting());
        readWithinBudget(0);
    }

    bool bytesWaiting() {
        ErrorCode ignored;
        return socket().available(ignored) > 0;
    }

    /// Counts all that the connection holds, with the queue at `queuedCapacity`.
    bool hold(std::size_t queuedCapacity) {
        return m_holding.hold(m_decoder.capacity() + m_sending.capacity() + queuedCapacity);
    }

    void write() {
        std::swap(m_sending, m_queued);
        m_written = 0;
        writeSome();
    }

    void writeSome() {
        socket().async_write_some(asio::buffer(m_sending) + m_written, then(&PacketConnection::onWritten));
    }

    void onWritten(std::size_t size) {
        m_holding.sent(size);
        m_written += size;
        if (m_written < m_sending.size()) {
            hold(m_queued.capacity());
            return writeSome();
        }
        m_sending.clear();
        // Else the memory of a burst would stay for as long as the connection.
        if (m_sending.capacity() > KEPT_BUFFER) m_sending.shrink_to_fit();
        m_holding.sending(!m_queued.empty());
        hold(m_queued.capacity());
        if (!m_queued.empty()) write();
    }

    Accepted m_accepted;
    PacketService& m_service;
    const Limits& m_limits;
    AddressPaces::Share m_addressPace;
    Overrun m_overrun;
    asio::steady_timer m_watchdog;
    asio::steady_timer m_pause;
    Instant m_opened = RealClock::now();
    std::optional<Instant> m_lastPacket;
    Instant m_budgetRenewal;
    std::size_t m_budgetSpent = 0;
    std::array<char, 2048> m_chunk;
    wire::StreamDecoder m_decoder;  ///< what it holds in part is being received
    std::string m_sending;
    std::size_t m_written = 0;  ///< of `m_sending`
    std::string m_queued;       ///< with `m_sending`, what is being sent
    Holding m_holding;
};

}  // namespace

void Stall::waiting(bool waits, Instant now) {
    if (!waits) {
        m_since.reset();
    } else if (!m_since) {
        m_since = now;
    }
}

void Stall::moved(std::size_t bytes, std::size_t held, Instant now) {
    if (!m_since) return;
    // Each byte buys its part of the time in which all that is held should move.
    const double part = static_cast<double>(bytes) / static_cast<double>(std::max<std::size_t>(held, 1));
    const auto credit = std::chrono::duration<double>(PACE) * part;
    m_since = std::min(now, *m_since + std::chrono::duration_cast<Duration>(credit));
}

bool Holding::hold(std::size_t bytes) {
    return m_ticket.hold(bytes, earliest(m_unread.since(), m_unfinished.since()));
}

std::string addressKey(const asio::ip::address& address) {
    if (!address.is_v6() || address.to_v6().is_v4_mapped()) return addressText(address);
    asio::ip::address_v6::bytes_type bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + bytes.size() / 2, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/64";
}

std::optional<std::string> siteKey(const std::string& addressKey) {
    if (!addressKey.ends_with("/64")) return std::nullopt;
    ErrorCode error;
    const asio::ip::address_v6 address =
        asio::ip::make_address_v6(addressKey.substr(0, addressKey.size() - 3), error);
    if (error) return std::nullopt;
    asio::ip::address_v6::bytes_type bytes = address.to_bytes();
    std::fill(bytes.begin() + 6, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/48";
}

Admission::Admission(int connections, std::size_t heldBytes, Clock now)
    : m_connections(connections),
      m_unreserved(connections - connections / 4),
      m_mostForOne(std::clamp(connections / SHARE_OF_ONE_ADDRESS, FEW_FOR_ONE_ADDRESS, MOST_FOR_ONE_ADDRESS)),
      m_heldBytes(heldBytes),
      m_now(std::move(now)) {}

std::unique_ptr<Ticket> Admission::admit(const std::string& address) {
    if (m_allConnections >= m_connections) return nullptr;
    const bool inReserve = m_allConnections >= m_unreserved;
    const auto found = m_addresses.find(address);
    const int own = found == m_addresses.end() ? 0 : found->second.connections;
    if (own >= m_mostForOne || (inReserve && own >= FEW_FOR_ONE_ADDRESS)) return nullptr;
    std::optional<Sites::iterator> site;
    if (const std::optional<std::string> key = siteKey(address)) {
        const auto [entry, created] = m_sites.try_emplace(*key);
        if (created) entry->second.unit.addresses = SITE_SHARE;
        site = entry;
        const int ofSite = entry->second.connections;
        if (ofSite >= SITE_SHARE * m_mostForOne ||
            (inReserve && ofSite >= SITE_SHARE * FEW_FOR_ONE_ADDRESS)) {
            return nullptr;
        }
    }
    const Addresses::iterator entry = m_addresses.try_emplace(address).first;
    if (site) entry->second.unit = &(*site)->second.unit;
    return std::unique_ptr<Ticket>(new Ticket(*this, entry, site));
}

int Admission::addressesToFill() const {
    int addresses = 0;
    for (int taken = 0; taken < m_connections; ++addresses) {
        // What `admit` gives an address: up to its ceiling before the reserve, and then up to a few.
        const int beforeReserve = std::clamp(m_unreserved - taken, 0, m_mostForOne);
        const int inReserve =
            std::clamp(FEW_FOR_ONE_ADDRESS - beforeReserve, 0, m_connections - taken - beforeReserve);
        taken += beforeReserve + inReserve;
    }
    return addresses;
}

namespace {

/// What has waited longest on its peer goes first; of the others, which have nothing waiting, the most.
std::pair<Instant, std::size_t> rankOf(std::optional<Instant> stalledSince, std::size_t heldBytes) {
    return {stalledSince.value_or(Instant::max()), std::numeric_limits<std::size_t>::max() - heldBytes};
}

}  // namespace

bool Admission::ByRank::operator()(const Ticket* one, const Ticket* other) const {
    return std::pair(rankOf(one->m_stalledSince, one->m_heldBytes), one) <
           std::pair(rankOf(other->m_stalledSince, other->m_heldBytes), other);
}

std::size_t Admission::Unit::weight() const {
    return std::max(byHeld.empty() ? 0 : byHeld.rbegin()->first, heldBytes / addresses);
}

bool Admission::makeRoom(std::size_t more, const Ticket& asking, std::size_t asked) {
    Address& own = asking.m_address->second;
    Unit& ownUnit = *own.unit;
    while (m_allHeldBytes + more > m_heldBytes) {
        // The unit that weighs the most is over its share, and within a site its heaviest address; a
        // unit or address that would hold as much as that makes room within itself.
        const std::size_t ownAfter = own.heldBytes + more;
        const std::size_t unitAfter =
            std::max({ownUnit.weight(), ownAfter, (ownUnit.heldBytes + more) / ownUnit.addresses});
        Unit& unit =
            m_byHeld.empty() || unitAfter >= m_byHeld.rbegin()->first ? ownUnit : *m_byHeld.rbegin()->second;
        Address* heaviest = unit.byHeld.empty() ? nullptr : unit.byHeld.rbegin()->second;
        if (heaviest && heaviest != &own && (&unit != &ownUnit || ownAfter < heaviest->heldBytes)) {
            (*heaviest->holding.begin())->drop();
            continue;
        }
        if (own.holding.empty()) return false;
        Ticket* next = *own.holding.begin();
        if (!(rankOf(next->m_stalledSince, next->m_heldBytes) < rankOf(asking.m_stalledSince, asked)))
            return false;
        next->drop();
    }
    return true;
}

void Admission::count(Ticket& ticket, std::size_t bytes) {
    Address& address = ticket.m_address->second;
    Unit& unit = *address.unit;
    if (unit.heldBytes > 0) m_byHeld.erase({unit.weight(), &unit});
    if (address.heldBytes > 0) unit.byHeld.erase({address.heldBytes, &address});
    address.heldBytes = address.heldBytes - ticket.m_heldBytes + bytes;
    unit.heldBytes = unit.heldBytes - ticket.m_heldBytes + bytes;
    m_allHeldBytes = m_allHeldBytes - ticket.m_heldBytes + bytes;
    ticket.m_heldBytes = bytes;
    if (address.heldBytes > 0) unit.byHeld.emplace(address.heldBytes, &address);
    if (unit.heldBytes > 0) m_byHeld.emplace(unit.weight(), &unit);
}

Ticket::Ticket(Admission& admission, Admission::Addresses::iterator address,
               std::optional<Admission::Sites::iterator> site)
    : m_admission(admission), m_address(address), m_site(site) {
    ++m_admission.m_allConnections;
    ++m_address->second.connections;
    if (m_site) ++(*m_site)->second.connections;
}

Ticket::~Ticket() {
    hold(0);
    --m_admission.m_allConnections;
    if (--m_address->second.connections == 0) m_admission.m_addresses.erase(m_address);
    if (m_site && --(*m_site)->second.connections == 0) m_admission.m_sites.erase(*m_site);
}

bool Ticket::hold(std::size_t bytes, std::optional<Instant> stalledSince) {
    if (m_dropped) return false;
    // Out of its address's order while it changes, and while it makes room, which it takes from others.
    std::set<Ticket*, Admission::ByRank>& holding = m_address->second.holding;
    if (m_heldBytes > 0) holding.erase(this);
    const std::optional<Instant> before = std::exchange(m_stalledSince, stalledSince);
    const bool fits = bytes <= m_heldBytes || m_admission.makeRoom(bytes - m_heldBytes, *this, bytes);
    if (fits) {
        m_admission.count(*this, bytes);
    } else {
        m_stalledSince = before;
    }
    if (m_heldBytes > 0) holding.insert(this);
    return fits;
}

void Ticket::drop() {
    hold(0);
    m_dropped = true;
    if (m_drop) std::exchange(m_drop, {})(OVER_SHARE);
}

Listener::Listener(asio::io_context& io, const std::string& address, int port, Admission& admission,
                   int connectionsPerAddress, Handler handler, std::size_t receiveBuffer)
    : m_acceptor(io),
      m_retry(io),
      m_admission(admission),
      m_connectionsPerAddress(connectionsPerAddress),
      m_handler(std::move(handler)) {
    try {
        m_acceptor = tcp::acceptor(io, tcp::endpoint(asio::ip::make_address(address), port));
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(
            fmt::format("cannot listen on {} port {}: {}", address, port, error.code().message()));
    }
    // Set here, the connections have it from their first bytes on, before they are accepted.
    ErrorCode ignored;
    if (receiveBuffer > 0) m_acceptor.set_option(tcp::acceptor::receive_buffer_size(receiveBuffer), ignored);
    accept();
}

void Listener::accept() {
    m_acceptor.async_accept([this](ErrorCode error, tcp::socket socket) {
        if (!error) {
            accept();
            admit(std::move(socket));
        } else if (error != asio::error::operation_aborted) {
            // Usually there is no descriptor left, and trying again at once would spin.
            paced::debug("Cannot accept a connection: {}", error.message());
            m_retry.expires_after(ACCEPT_RETRY);
            m_retry.async_wait([this](ErrorCode cancelled) {
                if (!cancelled) accept();
            });
        }
    });
}

void Listener::admit(tcp::socket socket) {
    std::optional<Peer> peer = peerOf(socket);
    if (!peer) return;

    const auto found = m_atPort->find(peer->address);
    if (found != m_atPort->end() && found->second >= m_connectionsPerAddress) return;
    std::unique_ptr<Ticket> ticket = m_admission.admit(peer->address);
    if (!ticket) return;
    const auto counted = m_atPort->try_emplace(peer->address).first;
    ++counted->second;
    // Counts the connection until it ends, when an address that has none left is forgotten.
    std::shared_ptr<void> atPort(nullptr, [atPort = m_atPort, counted](void*) {
        if (--counted->second == 0) atPort->erase(counted);
    });
    m_handler({std::move(socket), std::move(*peer), std::move(atPort), std::move(ticket)});
}

void servePackets(Accepted connection, PacketService& service, const Limits& limits, AddressPaces& paces) {
    std::make_shared<PacketConnection>(std::move(connection), service, limits, paces)->start();
}

}  // namespace xq::server
