/*
 * Wraps an arriving packet and hands it to the reader that `ProcessFactory` finds for its command:
 * a `RoomProcess` at a table, a `TablelessProcess` in the hall.
 */
#include "online/room/room_socket.h"

#include "base/log.h"
#include "online/process_factory.h"
#include "online/room/blocks.h"
#include "wire/commands.h"

namespace xq {

void receiveRoomPacket(RoomSocketOwner& owner, PacketId packetId) {
    IncomingPacket packet(owner.getRoomSocket(), packetId, ERROR_NUMBER);
    if (packet.cmd() == CLIENT_MSG_HEART) {
        log::debug("heartbeat answered with {}", packet.read<ErrorPair>().errorCode);
    } else if (auto* reader = ProcessFactory::getInstance().readerOf<RoomProcess>(packet.cmd())) {
        reader->doResponse(packet, owner);
    }
}

void receiveTablelessPacket(RoomSocketHolder& holder, PacketId packetId) {
    IncomingPacket packet(holder.getRoomSocket(), packetId, ERROR_NUMBER);
    // A command with no reader of this kind is dropped without a word, as it is at a table.
    if (auto* reader = ProcessFactory::getInstance().readerOf<TablelessProcess>(packet.cmd())) {
        reader->onAnswer(packet);
    }
}

void sendHeartBeat(RoomSocketHolder& holder) {
    beginWithTable(holder, CLIENT_MSG_HEART).send();
}

}  // namespace xq
