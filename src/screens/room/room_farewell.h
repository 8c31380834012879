#pragma once

#include "core/socket.h"
#include "core/timer.h"
#include "online/room/room_socket_owner.h"

namespace xq {

/// Hears out, on the socket of a room that the player has left in the middle of a game, the end of that
/// game, which the server sends before it answers the leave, and which carries the player's new score.
/// The socket goes with that answer, a failure, a few seconds, or the next room socket.
class RoomFarewell final : public Object, private RoomSocketHolder {
public:
    /// Takes over the socket, on which the leave has been sent, of table `tid`.
    static void hear(Owned<Socket> socket, int tid);
    /// Closes the socket, if one is still heard.
    static void end();

    RoomFarewell(Owned<Socket> socket, int tid);

private:
    void dispose() override;
    Socket& getRoomSocket() override { return *m_socket; }
    void onSocketEvent(SocketEvent eventType, PacketId packetId);

    Owned<Socket> m_socket;
    int m_tid;
    Timer m_timeout;
};

}  // namespace xq
