#include <algorithm>
#include <array>
#include <stdexcept>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "base/log.h"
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

/// What a household needs. Only an address with fewer than this may take the last quarter of the
/// connections, which a few addresses could otherwise fill.
constexpr int FEW_FOR_ONE_ADDRESS = 16;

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
    return Peer{remote == local ? "this computer" : addressText(remote), addressText(local)};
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
        ticket().onDropped([this] { drop("others need the memory that its unread answers take"); });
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
        if (needed > m_limits.unsentBytes || !ticket().hold(m_sending.capacity() + capacity))
            return drop("it does not read");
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
        log::info("Dropped a connection from {}: {}", peer().address, reason);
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
        m_decoder.feed({m_chunk.data(), size});
        try {
            deliver();
        } catch (const std::exception& error) {
            return drop(error.what());
        }
        if (m_decoder.isBroken()) return drop("its bytes are no packet");
        if (socket().is_open()) readWithinBudget(size);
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

    void write() {
        std::swap(m_sending, m_queued);
        asio::async_write(socket(), asio::buffer(m_sending), then(&PacketConnection::onWritten));
    }

    void onWritten(std::size_t) {
        m_sending.clear();
        // Else the memory of a burst would stay for as long as the connection.
        if (m_sending.capacity() > KEPT_BUFFER) m_sending.shrink_to_fit();
        ticket().hold(m_sending.capacity() + m_queued.capacity());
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
    std::string m_sending;
    std::string m_queued;
};

}  // namespace

Admission::Admission(int connections, std::size_t heldBytes)
    : m_connections(connections), m_unreserved(connections - connections / 4), m_heldBytes(heldBytes) {}

std::unique_ptr<Ticket> Admission::admit(const std::string& address) {
    if (m_allConnections >= m_connections) return nullptr;
    const auto found = m_addresses.find(address);
    const int own = found == m_addresses.end() ? 0 : found->second.connections;
    if (own >= MOST_FOR_ONE_ADDRESS || (m_allConnections >= m_unreserved && own >= FEW_FOR_ONE_ADDRESS))
        return nullptr;
    return std::unique_ptr<Ticket>(new Ticket(*this, m_addresses.try_emplace(address).first));
}

bool Admission::makeRoom(std::size_t more, const Ticket& asking) {
    const auto byBytes = [](const auto& entry) { return entry.second.heldBytes; };
    while (m_allHeldBytes + more > m_heldBytes) {
        // By address first, so that many connections that each hold a little are found too.
        const auto address = std::ranges::max_element(m_addresses, {}, byBytes);
        if (address == m_addresses.end() || address->second.heldBytes == 0) return false;
        Ticket* const victim = *std::ranges::max_element(address->second.tickets, {}, &Ticket::m_heldBytes);
        if (victim == &asking) return false;
        victim->drop();
    }
    return true;
}

Ticket::Ticket(Admission& admission, Admission::Addresses::iterator address)
    : m_admission(admission), m_address(address) {
    ++m_admission.m_allConnections;
    ++m_address->second.connections;
    m_address->second.tickets.insert(this);
}

Ticket::~Ticket() {
    hold(0);
    --m_admission.m_allConnections;
    m_address->second.tickets.erase(this);
    if (--m_address->second.connections == 0) m_admission.m_addresses.erase(m_address);
}

bool Ticket::hold(std::size_t bytes) {
    if (m_dropped) return false;
    if (bytes > m_heldBytes && !m_admission.makeRoom(bytes - m_heldBytes, *this)) return false;
    m_admission.m_allHeldBytes = m_admission.m_allHeldBytes - m_heldBytes + bytes;
    m_address->second.heldBytes = m_address->second.heldBytes - m_heldBytes + bytes;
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
            log::debug("Cannot accept a connection: {}", error.message());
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
