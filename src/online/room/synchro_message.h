#pragma once

#include "online/process_factory.h"
#include "online/room/room_socket_owner.h"
#include "wire/commands.h"

namespace xq {

/// Fetches the whole table: time control, players, clocks, board and last move.
class RoomSynchrodataProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_SYNCHRODATA;

    RoomSynchrodataProc() : RoomProcess("RoomSynchrodataProc") {}

    void doRequest(RoomSocketOwner& owner);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

}  // namespace xq
