/*
 * Keeps a packet connection to a server going across breaks. Calls on the link post jobs to a
 * `Session` on the I/O thread, which connects, decodes bytes into packets and retries, while
 * events and packets come back as letters. Both sides count connections: the session when one is
 * made, the link when it handles the event. A send, confirm or settle takes effect only if the two
 * numbers agree. Each `open` or `reconnect` replaces the session with a new one.
 */
#include "platform/net/socket_link.h"

#include <optional>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "base/log.h"
#include "platform/net/byte_stream.h"
#include "platform/net/connector.h"
#include "platform/net/io_thread.h"
#include "wire/packet.h"

namespace xq::platform {
namespace {

constexpr std::chrono::seconds TIME_TO_CLOSE{5};
/// Packets that may wait for the app before reading stops.
constexpr std::size_t PACKETS_AHEAD = 256;

using Clock = std::chrono::steady_clock;

}  // namespace

/// Everything from one `open` to its `close`, on the I/O thread. It touches its link only from letters.
class SocketLink::Session : public std::enable_shared_from_this<Session> {
public:
    // Runs on the thread that calls the link, so it may read the link's fields. The session works
    // from these copies afterwards.
    explicit Session(SocketLink& link)
        : m_link(&link),
          m_sender(link.m_outbox.sender()),
          m_context(link.m_io.context()),
          m_host(link.m_host),
          m_port(link.m_port),
          m_timings(link.m_timings),
          m_backlog(m_sender, PACKETS_AHEAD, [this] { onRoom(); }),
          m_pause(m_context) {}

    void connect() {
        const auto connector = std::make_shared<Connector>(m_context);
        m_connector = connector;
        connector->start(m_host, m_port, m_timings.connectTimeout,
                         [self = shared_from_this()](std::optional<Connector::Socket> socket) {
                             socket ? self->onConnected(std::move(*socket)) : self->retry();
                         });
    }

    void reconnect(int tries, std::chrono::milliseconds interval) {
        m_triesLeft = tries;
        m_interval = interval;
        retry();
    }

    void confirm(int connection) {
        // A confirmation that arrives after its connection has broken or been replaced must not
        // count for the next one.
        if (connection == m_connections && !m_stream.expired()) m_confirmedAt = Clock::now();
    }

    void settle(int connection) {
        if (connection == m_connections && !m_stream.expired()) m_settled = true;
    }

    void send(int connection, std::string_view bytes) {
        // If connection 1 breaks and 2 is made before the app has handled the event, a send still
        // marked 1 does not match 2 and is dropped.
        if (const auto stream = m_stream.lock(); stream && connection == m_connections) stream->write(bytes);
    }

    void close() {
        // Cancelling the pause and finishing the stream still lead to their handlers, which check
        // this flag so as not to try again.
        m_closed = true;
        m_pause.cancel();
        if (const auto connector = m_connector.lock()) connector->cancel();
        if (const auto stream = m_stream.lock()) stream->finish(TIME_TO_CLOSE);
    }

private:
    void onConnected(Connector::Socket socket) {
        ++m_connections;
        m_confirmedAt.reset();
        m_settled = false;
        // Half a packet left over from the last connection must not run into the first bytes of
        // this one.
        m_decoder = {};
        // Posted before the stream starts, so that the event goes out ahead of the connection's
        // packets.
        report(kSocketConnected);

        const auto stream = std::make_shared<ByteStream>(std::move(socket));
        m_stream = stream;
        const auto self = shared_from_this();
        stream->start({.onBytes = [self](std::string_view bytes) { return self->receive(bytes); },
                       .onEnd = [self] { self->onBroken(); }});
    }

    bool receive(std::string_view bytes) {
        m_decoder.feed(bytes);
        while (auto next = m_decoder.next()) {
            m_backlog.post([link = m_link, packet = std::move(*next)] { link->m_listener.onPacket(packet); });
        }
        if (m_decoder.isBroken()) log::warning("{}:{} sent a broken or oversized packet", m_host, m_port);
        // Looked at once per read, after its packets are posted, so a single read can carry the
        // backlog past its limit.
        if (const auto stream = m_stream.lock(); stream && m_backlog.isFull()) stream->pause();
        return !m_decoder.isBroken();
    }

    // On the app thread.
    void onRoom() {
        // The stream belongs to the I/O thread. Posting also keeps the resume from falling between
        // the check and the pause in `receive`.
        boost::asio::post(m_context, [self = shared_from_this()] {
            if (const auto stream = self->m_stream.lock()) stream->resume();
        });
    }

    void onBroken() {
        if (m_closed) return;
        log::warning("lost the connection to {}:{}", m_host, m_port);
        // A server that drops us soon after it has taken us, before the login or after, would otherwise be
        // tried for ever.
        const bool settled =
            m_settled || (m_confirmedAt && Clock::now() - *m_confirmedAt >= m_timings.settleTime);
        // With the default timings, a break 9 seconds after `confirm` uses up one of the tries
        // left, while a break after 10 seconds starts afresh with 9.
        if (!settled) return retry();
        reconnect(m_timings.retries, m_timings.retryInterval);
    }

    void retry() {
        // A new session has no tries, so a failed first connection after `open` is reported at
        // once. With 2 tries, there are up to two rounds of pause and connect before the failure
        // is reported.
        if (m_triesLeft <= 0) return report(kSocketConnectFailed);
        --m_triesLeft;
        m_pause.expires_after(m_interval);
        m_pause.async_wait([this, self = shared_from_this()](boost::system::error_code) {
            if (m_closed) return;
            report(kSocketReconnecting);
            connect();
        });
    }

    void report(SocketEvent event) {
        m_sender.post([link = m_link, event] { link->report(event); });
    }

    SocketLink* m_link;
    Sender m_sender;
    boost::asio::io_context& m_context;
    std::string m_host;
    int m_port;
    SocketTimings m_timings;

    std::weak_ptr<Connector> m_connector;
    std::weak_ptr<ByteStream> m_stream;
    wire::StreamDecoder m_decoder;
    Backlog m_backlog;
    int m_connections = 0;
    std::optional<Clock::time_point> m_confirmedAt;  // of the present connection
    bool m_settled = false;                          // of the present connection
    bool m_closed = false;

    boost::asio::steady_timer m_pause;
    std::chrono::milliseconds m_interval{};
    int m_triesLeft = 0;
};

SocketLink::SocketLink(IoThread& io, Mailbox& mailbox, SocketTimings timings)
    : m_io(io), m_outbox(mailbox), m_timings(timings) {}

SocketLink::~SocketLink() {
    abandon();
}

void SocketLink::open(std::string host, int port) {
    // Stored before `beginSession`, because the new session copies them. They also stay for a
    // later `reconnect`.
    m_host = std::move(host);
    m_port = port;
    beginSession();
    m_io.post([session = m_session] { session->connect(); });
}

void SocketLink::reconnect(int tries, std::chrono::milliseconds interval) {
    beginSession();
    m_io.post([session = m_session, tries, interval] { session->reconnect(tries, interval); });
}

void SocketLink::close() {
    if (!m_session) return;
    // Comes before the post, since its revoke is meant to silence the old session's reports and
    // not this last one.
    abandon();
    m_outbox.post([this] { report(kSocketUserClose); });
}

void SocketLink::abandon() {
    m_outbox.revoke();
    // The job takes over the pointer, so the link is without a session at once, while the old one
    // closes on the I/O thread.
    if (m_session) m_io.post([session = std::exchange(m_session, nullptr)] { session->close(); });
}

void SocketLink::confirm() {
    if (!m_session) return;
    m_io.post([session = m_session, connection = m_connection] { session->confirm(connection); });
}

void SocketLink::settle() {
    if (!m_session) return;
    m_io.post([session = m_session, connection = m_connection] { session->settle(connection); });
}

void SocketLink::send(std::string bytes) {
    if (!m_session) return;
    m_io.post([session = m_session, connection = m_connection, packet = std::move(bytes)] {
        session->send(connection, packet);
    });
}

void SocketLink::beginSession() {
    abandon();
    // The new session counts from 0 too, and with an old number here the two counts would not
    // agree.
    m_connection = 0;
    m_session = std::make_shared<Session>(*this);
}

void SocketLink::report(SocketEvent event) {
    if (event == kSocketConnected) ++m_connection;
    // Done before the listener hears of it, so that a listener that calls `open` from the event
    // does not have its new session abandoned here.
    if (event == kSocketConnectFailed) abandon();
    m_listener.onEvent(event);
}

}  // namespace xq::platform
