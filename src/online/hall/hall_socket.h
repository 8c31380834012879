#pragma once

#include <string_view>

#include "base/object.h"
#include "core/duration.h"
#include "core/socket.h"
#include "core/timer.h"

namespace xq {

/// The one connection to the hall server. It logs in by itself whenever it comes up.
class HallSocket : public Object {
public:
    /// The call message for a connection that could not be made or was given up.
    static constexpr std::string_view ConnectFailed = "ConnectFailed";

    HallSocket();

    static Socket& getSocket();

    /// Connects, afresh, to the server that the login named.
    static void open();
    static void close();

    /// True from a connection until a failure or a refused login; `close` does not change it.
    static bool isConnected();
    /// The connection stays, but counts as none: the next `open` tries again.
    static void onLoginRefused();
    /// The hall has let the player in. The connection is tried again in full when it breaks only once it
    /// has served the player: a match found, or keep-alives for a minute.
    static void onLoggedIn();
    static void onMatchFound();

    /// A match answer counts only between a request and its first answer or its cancelling.
    static void setMatchPending(bool pending);
    static bool isMatchPending();

private:
    void onSocketEvent(SocketEvent eventType, PacketId param);
    void socketRecvPacket(PacketId packetId);
    void onHallConnectFailed();
    void onServingTimePassed();

    Socket m_socket{Socket::HALL};
    bool m_connected = false;
    bool m_matchPending = false;
    /// Of the present connection: whether it has let the player in, and whether it has served since.
    bool m_loggedIn = false;
    bool m_served = false;
    /// From the login: the minute is counted whenever it passes, as keep-alives may come seldom.
    Timer m_servingTime;
};

}  // namespace xq
