#pragma once

#include <string_view>

#include "online/process_factory.h"
#include "online/room/reply.h"
#include "online/room/room_socket_owner.h"
#include "wire/commands.h"

// What one player asks of the other during a game. Each runs in three steps: the request, the opponent's
// reply, and a result for both. `doRequest` without a `Reply` asks; with one it answers.
namespace xq {

class RoomDrawProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_DRAW1;

    RoomDrawProc() : RoomProcess("RoomDrawProc") {}

    /// The call message, with the `Reply`, for the player who made the offer.
    static constexpr std::string_view DRAW_RESULT = "RoomDrawProc.DRAW_RESULT";

    void doRequest(RoomSocketOwner& owner);
    void doRequest(RoomSocketOwner& owner, Reply isOK);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// The opponent's resignation is accepted without asking the player.
class RoomSurrenderProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_SURRENDER1;

    RoomSurrenderProc() : RoomProcess("RoomSurrenderProc") {}

    void doRequest(RoomSocketOwner& owner);
    void doRequest(RoomSocketOwner& owner, Reply isOK);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

class RoomUndoProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_UNDOMOVE;

    RoomUndoProc() : RoomProcess("RoomUndoProc") {}

    /// The call message for a player whose request was refused.
    static constexpr std::string_view UNDO_RESULT = "RoomUndoProc.UNDO_RESULT";

    void doRequest(RoomSocketOwner& owner);
    void doRequest(RoomSocketOwner& owner, Reply isOK);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

}  // namespace xq
