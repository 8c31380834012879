#pragma once

#include "online/process_factory.h"
#include "online/room/reply.h"
#include "online/room/room_socket_owner.h"
#include "wire/commands.h"

namespace xq {

/// Agrees on the time control: the server names a player, who proposes one, and the other replies.
/// Both requests carry the owner's time control, so that is to be set first.
class RoomTimeSetProc final : public RoomProcess {
public:
    static constexpr int COMMAND = SET_TIME_INFO;

    RoomTimeSetProc() : RoomProcess("RoomTimeSetProc") {}

    /// Proposes, and has the owner show that it waits.
    void doRequest(RoomSocketOwner& owner);
    /// Answers the opponent's proposal.
    void doRequest(RoomSocketOwner& owner, Reply isOK);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

}  // namespace xq
