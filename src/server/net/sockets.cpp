#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "base/log.h"
#include "server/log_pace.h"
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

/// What a peer must move before its bytes count as waiting afresh: less is a trickle.
constexpr std::size_t MOVING_BYTES = 1024;

/// How long bytes must have waited before their peer counts as one that does not move them.
constexpr Seconds STALL{1};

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
    PacketConnection(Accepted accepted, PacketService& service, const Limits& limits)
        : m_accepted(std::move(accepted)),
          m_service(service),
          m_limits(limits),
          m_watchdog(socket().get_executor()),
          m_pause(socket().get_executor()) {}

    void start() {
        tune(socket());
        ticket().onDropped([this] { drop("others need the memory that it has long left waiting"); });
        watch();
        read();
    }

    const Peer& peer() const override { return m_accepted.peer; }

    void send(const wire::PacketWriter& packet) override {
        if (!socket().is_open()) return;
        const std::string& bytes = packet.bytes();
        const std::size_t needed = m_queued.size() + bytes.size();
        // Counted as allocated: a string that grows doubles.
        const std::size_t capacity =
            needed <= m_queued.capacity() ? m_queued.capacity() : std::max(needed, 2 * m_queued.capacity());
        m_unread.waiting(true, RealClock::now());
        if (needed > m_limits.unsentBytes || !hold(capacity)) return drop("it does not read");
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
        const Instant now = RealClock::now();
        m_unfinished.moved(size, now);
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
        m_unfinished.waiting(m_decoder.hasPending(), now);
        if (!hold(m_queued.capacity()))
            return drop("others need the memory that its unfinished packet takes");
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

    /// Without the budget a flood, relayed, would fill the opponent's queue and cost that player the link.
    void readWithinBudget(std::size_t justRead) {
        const Instant now = RealClock::now();
        if (now >= m_budgetRenewal) {
            m_budgetRenewal = now + Seconds(1);
            m_budgetSpent = 0;
        }
        m_budgetSpent += justRead;
        if (m_budgetSpent < m_limits.readBytesPerSecond) return read();
        m_pause.expires_at(m_budgetRenewal);
        m_pause.async_wait(then(&PacketConnection::read));
    }

    /// Counts all that the connection holds, with the queue at `queuedCapacity`.
    bool hold(std::size_t queuedCapacity) {
        return ticket().hold(m_decoder.capacity() + m_sending.capacity() + queuedCapacity,
                             earliest(m_unread.since(), m_unfinished.since()));
    }

    void write() {
        std::swap(m_sending, m_queued);
        m_written = 0;
        writeSome();
    }

    /// In pieces, so that a peer that reads slowly is seen to move.
    void writeSome() {
        socket().async_write_some(asio::buffer(m_sending) + m_written, then(&PacketConnection::onWritten));
    }

    void onWritten(std::size_t size) {
        const Instant now = RealClock::now();
        m_unread.moved(size, now);
        m_written += size;
        if (m_written < m_sending.size()) {
            hold(m_queued.capacity());
            return writeSome();
        }
        m_sending.clear();
        // Else the memory of a burst would stay for as long as the connection.
        if (m_sending.capacity() > KEPT_BUFFER) m_sending.shrink_to_fit();
        m_unread.waiting(!m_queued.empty(), now);
        hold(m_queued.capacity());
        if (!m_queued.empty()) write();
    }

    Accepted m_accepted;
    PacketService& m_service;
    const Limits& m_limits;
    asio::steady_timer m_watchdog;
    asio::steady_timer m_pause;
    Instant m_opened = RealClock::now();
    std::optional<Instant> m_lastPacket;
    Instant m_budgetRenewal;
    std::size_t m_budgetSpent = 0;
    std::array<char, 2048> m_chunk;
    wire::StreamDecoder m_decoder;
    Stall m_unfinished;  ///< of the packet that the decoder holds in part
    std::string m_sending;
    std::size_t m_written = 0;  ///< of `m_sending`
    std::string m_queued;
    Stall m_unread;  ///< of what is being sent or queued
};

}  // namespace

void Stall::waiting(bool waits, Instant now) {
    if (!waits) {
        m_since.reset();
    } else if (!m_since) {
        m_since = now;
        m_moved = 0;
    }
}

void Stall::moved(std::size_t bytes, Instant now) {
    if (!m_since) return;
    m_moved += bytes;
    if (m_moved < MOVING_BYTES) return;
    m_since = now;
    m_moved = 0;
}

std::optional<Instant> earliest(std::optional<Instant> one, std::optional<Instant> other) {
    if (!one || !other) return one ? one : other;
    return std::min(*one, *other);
}

std::string addressKey(const asio::ip::address& address) {
    if (!address.is_v6() || address.to_v6().is_v4_mapped()) return addressText(address);
    asio::ip::address_v6::bytes_type bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + bytes.size() / 2, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/64";
}

Admission::Admission(int connections, std::size_t heldBytes, Clock now)
    : m_connections(connections),
      m_unreserved(connections - connections / 4),
      m_mostForOne(std::clamp(connections / SHARE_OF_ONE_ADDRESS, FEW_FOR_ONE_ADDRESS, MOST_FOR_ONE_ADDRESS)),
      m_heldBytes(heldBytes),
      m_now(std::move(now)) {}

std::unique_ptr<Ticket> Admission::admit(const std::string& address) {
    if (m_allConnections >= m_connections) return nullptr;
    const auto found = m_addresses.find(address);
    const int own = found == m_addresses.end() ? 0 : found->second;
    if (own >= m_mostForOne || (m_allConnections >= m_unreserved && own >= FEW_FOR_ONE_ADDRESS))
        return nullptr;
    return std::unique_ptr<Ticket>(new Ticket(*this, m_addresses.try_emplace(address).first));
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

bool Admission::makeRoom(std::size_t more, const Ticket& asking) {
    const Instant now = m_now();
    // What has waited longest on its peer goes first; of the others, which move, the most.
    const auto rank = [now](const Ticket* ticket) {
        const std::optional<Instant> since = ticket->m_stalledSince;
        const bool stalled = since && now - *since >= STALL;
        return std::pair(stalled ? *since : now,
                         std::numeric_limits<std::size_t>::max() - ticket->m_heldBytes);
    };
    while (m_allHeldBytes + more > m_heldBytes) {
        Ticket* next = nullptr;
        for (Ticket* ticket : m_tickets) {
            if (ticket != &asking && ticket->m_heldBytes > 0 && (!next || rank(ticket) < rank(next)))
                next = ticket;
        }
        if (!next || !(rank(next) < rank(&asking))) return false;
        next->drop();
    }
    return true;
}

Ticket::Ticket(Admission& admission, Admission::Addresses::iterator address)
    : m_admission(admission), m_address(address) {
    ++m_admission.m_allConnections;
    ++m_address->second;
    m_admission.m_tickets.insert(this);
}

Ticket::~Ticket() {
    hold(0);
    --m_admission.m_allConnections;
    m_admission.m_tickets.erase(this);
    if (--m_address->second == 0) m_admission.m_addresses.erase(m_address);
}

bool Ticket::hold(std::size_t bytes, std::optional<Instant> stalledSince) {
    if (m_dropped) return false;
    const std::optional<Instant> before = std::exchange(m_stalledSince, stalledSince);
    if (bytes > m_heldBytes && !m_admission.makeRoom(bytes - m_heldBytes, *this)) {
        m_stalledSince = before;
        return false;
    }
    m_admission.m_allHeldBytes = m_admission.m_allHeldBytes - m_heldBytes + bytes;
    m_heldBytes = bytes;
    return true;
}

void Ticket::drop() {
    hold(0);
    m_dropped = true;
    if (m_drop) std::exchange(m_drop, {})();
}

Listener::Listener(asio::io_context& io, const std::string& address, int port, Admission& admission,
                   int connectionsPerAddress, Handler handler)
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

    // All connections from an address to this port share one pointer, so its use count is their number.
    std::erase_if(m_atPort, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<void>& shared = m_atPort[peer->address];
    if (shared.use_count() >= m_connectionsPerAddress) return;
    std::unique_ptr<Ticket> ticket = m_admission.admit(peer->address);
    if (!ticket) return;
    std::shared_ptr<void> atPort = shared.expired() ? std::make_shared<char>() : shared.lock();
    shared = atPort;
    m_handler({std::move(socket), std::move(*peer), std::move(atPort), std::move(ticket)});
}

void servePackets(Accepted connection, PacketService& service, const Limits& limits) {
    std::make_shared<PacketConnection>(std::move(connection), service, limits)->start();
}

}  // namespace xq::server
