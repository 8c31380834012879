#pragma once

#include <optional>
#include <string>

#include "online/process_factory.h"
#include "online/room/room_socket_owner.h"
#include "wire/commands.h"

// A game from its start to its end, and the notices that run beside it.
namespace xq {

class RoomGameStartProc final : public RoomProcess {
public:
    static constexpr int COMMAND = SERVER_MSG_GAME_START;

    RoomGameStartProc() : RoomProcess("RoomGameStartProc") {}

    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// Sends the player's move. Every accepted move comes back to both players.
class RoomMoveProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_MOVE;

    RoomMoveProc() : RoomProcess("RoomMoveProc") {}

    void doRequest(RoomSocketOwner& owner, const ChessMoveData& move);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// The only message that ends a game.
class RoomGameCloseProc final : public RoomProcess {
public:
    static constexpr int COMMAND = SERVER_MSG_GAME_CLOSE;

    RoomGameCloseProc() : RoomProcess("RoomGameCloseProc") {}

    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;

    /// For a player who has left table `tid` in the middle of a game, and so has no room: takes their
    /// result, new score and all, from the end of that game. False for a packet about another table.
    static bool takeLeaversResult(IncomingPacket& packet, int tid);
};

/// The datum of `ONLINE_TIPS_EVENT`.
struct ServerNotice {
    /// The types that the client acts on; a server sends others too.
    enum Type : int {
        OpponentDropped = 5,  ///< `msg` is the seconds that the server will wait
        OpponentBack = 7,
        OpponentStillAway = 12,  ///< told to a player who comes back; `msg` as above
    };

    Type type{};
    std::optional<std::string> msg;
};

class RoomTipsProc final : public RoomProcess {
public:
    static constexpr int COMMAND = SERVER_MSG_WARING;

    RoomTipsProc() : RoomProcess("RoomTipsProc") {}

    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// The datum of `ONLINE_HOME_EVENT`: either player's app went to the background or came back.
struct AbsenceNotice {
    int tid = 0;
    int time = 0;  ///< the seconds left to come back in; negative once the player has
    int uid = 0;
};

enum class Presence { InFront = 0, InBackground = 2 };

class RoomHomeProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_HOMEPRESS;

    RoomHomeProc() : RoomProcess("RoomHomeProc") {}

    void doRequest(RoomSocketOwner& owner, Presence presence);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

}  // namespace xq
