#pragma once

#include "core/event_dispatcher.h"
#include "core/socket.h"
#include "online/room/room_socket_owner.h"

namespace xq {

/// Gives up the player's unfinished online game without a room on the screen: asks the hall where the table
/// is, logs in there again and abandons it. A step that fails ends it silently, and the next hall login asks
/// the player anew. Ending this object stops it wherever it stands, and frees the room socket.
class Forfeit final : public Object, private RoomSocketHolder {
public:
    Forfeit();

private:
    void dispose() override;
    Socket& getRoomSocket() override { return *m_roomSocket; }

    void onCall(const CallMessage& message);
    void openSocket();
    void closeRoomSocket();
    void onSocketEvent(SocketEvent eventType, PacketId param);
    void relogin(int errorCode);

    Owned<Socket> m_roomSocket;
    Registration m_calls{Event::Call, {this, &Forfeit::onCall}};
};

}  // namespace xq
