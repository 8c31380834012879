#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "base/callback.h"
#include "base/constants.h"
#include "platform/mailbox.h"

namespace xq::wire {
struct Packet;
}

namespace xq::platform {

class IoThread;

struct SocketTimings {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds retryInterval{1000};
    int retries = 9;
    /// How long a connection must serve after `confirm` to earn all the tries again when it breaks.
    std::chrono::milliseconds settleTime{10'000};
};

/// A connection to a game server that carries packets and mends itself. Its calls return at once, and
/// its reports come through the mailbox.
///
/// An `open` ends in `kSocketConnected` or `kSocketConnectFailed`. When an open connection breaks, each
/// new try is a `kSocketReconnecting`, and the tries end in one of the same two events. A connection that
/// breaks before it has settled (see `confirm`) is one failed try, so a server that lets us in and drops us
/// is given up.
class SocketLink {
public:
    struct Listener {
        Callback<void(SocketEvent)> onEvent;
        Callback<void(const wire::Packet&)> onPacket;
    };

    SocketLink(IoThread& io, Mailbox& mailbox, SocketTimings timings = {});
    ~SocketLink();

    void setListener(Listener listener) { m_listener = std::move(listener); }

    /// Takes the place of the connection that there may be.
    void open(std::string host, int port);

    /// Connects to the last address again, as if the connection had broken.
    void reconnect(int tries, std::chrono::milliseconds interval);

    /// Sends what was written, then closes. All that follows is one `kSocketUserClose`, if there was
    /// anything to close.
    void close();

    /// Closes, and reports nothing.
    void abandon();

    /// The server has let us in on the connection last reported as open. Once that has served for the
    /// settle time, its breaking earns all the tries again.
    void confirm();
    /// The connection last reported as open has served as long as its owner asks: its breaking earns all
    /// the tries again, with no settle time.
    void settle();

    /// Sends on the connection last reported as open. While there is none the bytes are dropped, so
    /// nothing overtakes the login on a new one.
    void send(std::string bytes);

private:
    class Session;

    void beginSession();
    void report(SocketEvent event);

    IoThread& m_io;
    Outbox m_outbox;
    SocketTimings m_timings;
    Listener m_listener;
    std::string m_host;
    int m_port = 0;
    std::shared_ptr<Session> m_session;
    int m_connection = 0;  // of the session, counted from 1
};

}  // namespace xq::platform
