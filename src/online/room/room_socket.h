#pragma once

#include "core/socket.h"
#include "online/room/room_socket_owner.h"

// What the holder of the room socket does with it besides sending requests.
namespace xq {

/// Hands a packet to the message of its command. The heartbeat's echo ends here.
void receiveRoomPacket(RoomSocketOwner& owner, PacketId packetId);

/// The same for the hall, where only the relogin and give-up answers count.
void receiveTablelessPacket(RoomSocketHolder& holder, PacketId packetId);

void sendHeartBeat(RoomSocketHolder& holder);

}  // namespace xq
