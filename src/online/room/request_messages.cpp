/*
 * Carries the draw, resignation and undo exchanges of a game and applies their results to the
 * room. The draw and resignation packets are told apart by command, the undo packets by
 * subcommand. Each result is read whole into a struct before anything changes, and one about
 * another table is dropped. Statuses then go to the room and both players, while a draw result and
 * a refused undo also raise a native event for the player who asked.
 */
#include "online/room/request_messages.h"

#include <array>

#include "core/native_event.h"
#include "online/room/blocks.h"
#include "online/user_info.h"

namespace xq {
namespace {

// All steps share one command. UNDO_REPLY travels both ways: outgoing it carries the player's
// answer, incoming it is the opponent's request.
enum UndoStep { UNDO_ASK = 1, UNDO_REPLY = 2, UNDO_OUTCOME = 3 };

/// The result of a draw offer or a resignation, laid out for the player who receives it.
struct Outcome {
    // Members are initialised in declaration order, so that order is the packet's layout. Moving
    // one makes the later ones read the wrong bytes.
    IncomingPacket& in;
    ErrorPair error{in};
    Reply isOK = in.readShort<Reply>();
    TableState table{in};
    PlayerState own{in};
    PlayerState opponent{in};
    int askerID = in.readInt();
};

ChessMoveData readUndoEntry(IncomingPacket& in) {
    ChessMoveData entry = readMove(in);
    // This short has to be read even for an entry that is not used, or the next entry would start
    // in the wrong place.
    entry.dieChess = in.readShort<PieceId>();
    return entry;
}

struct UndoOutcome {
    IncomingPacket& in;
    ErrorPair error{in};
    Reply isOK = in.readShort<Reply>();
    TableState table{in};
    int undoID = in.readInt();
    // A braced list is evaluated from left to right, so the first call reads the first entry.
    std::array<ChessMoveData, 2> entries{readUndoEntry(in), readUndoEntry(in)};
};

bool isOpponentsRequest(IncomingPacket& packet, RoomSocketOwner& owner) {
    return opponentWithId(owner, packet.read<SeatRef>().uid) != nullptr;
}

void applyDraw(const Outcome& outcome, RoomSocketOwner& owner) {
    if (!outcome.table.isAt(owner)) return;

    // A refused draw leaves the table's status as it was, but the players' statuses are taken
    // either way.
    if (outcome.isOK == Reply::Agree) owner.setStatus(outcome.table.tableStatus);
    setStatuses(owner, outcome.own.status, outcome.opponent.status);
    if (outcome.askerID == UserInfo::getInstance().getUid()) {
        NativeEvent::eventCall(RoomDrawProc::DRAW_RESULT, outcome.isOK);
    }
}

void applySurrender(const Outcome& outcome, RoomSocketOwner& owner) {
    if (!outcome.table.isAt(owner)) return;

    // `isOK` is not consulted. Only statuses change here, since the game itself ends with the
    // close message.
    owner.setStatus(outcome.table.tableStatus);
    setStatuses(owner, outcome.own.status, outcome.opponent.status);
}

/// The server begins the turn again when it takes moves back, with a full step time, or the read seconds
/// for a player whose game time is used up; the game time spent stays spent.
void beginTurnAfresh(RoomSocketOwner& owner) {
    const TimeControl time = owner.getTimeControl();
    const auto restart = [&](User& player) {
        // `setClocks` wants the game time used, not what is left: with 600 in all and 250 left it
        // gets 350, so 250 stay.
        setClocks(player, time, time.gameTime - player.getGameTimeLeft());
    };
    restart(UserInfo::getInstance());
    if (User* opponent = owner.getUpUser()) restart(*opponent);
}

void applyUndo(const UndoOutcome& outcome, RoomSocketOwner& owner) {
    if (!outcome.table.isAt(owner)) return;
    // For the player who asked, a refusal ends here. For the other one it goes on to the table's
    // status, with the clocks left running.
    if (outcome.isOK == Reply::Refuse && outcome.undoID == UserInfo::getInstance().getUid()) {
        NativeEvent::eventCall(RoomUndoProc::UNDO_RESULT);
        return;
    }

    owner.setStatus(outcome.table.tableStatus);
    if (outcome.isOK == Reply::Agree) beginTurnAfresh(owner);
    for (const ChessMoveData& entry : outcome.entries) {
        // An entry that the packet lacks reads as a negative number, and takes nothing back either.
        if (entry.moveChess > NOCHESS) owner.resPonseUndoMove(entry);
    }
}

}  // namespace

void RoomDrawProc::doRequest(RoomSocketOwner& owner) {
    beginWithSeatRef(owner, CLIENT_MSG_DRAW1).send();
}

void RoomDrawProc::doRequest(RoomSocketOwner& owner, Reply isOK) {
    beginWithSeatRef(owner, CLIENT_MSG_DRAW2).writeShort(toInt(isOK)).send();
}

void RoomDrawProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    if (packet.cmd() == CLIENT_MSG_DRAW2) {
        if (isOpponentsRequest(packet, owner)) owner.responseDraw();
    } else if (packet.cmd() == SERVER_MSG_DRAW) {
        applyDraw(packet.read<Outcome>(), owner);
    }
}

void RoomSurrenderProc::doRequest(RoomSocketOwner& owner) {
    beginWithSeatRef(owner, CLIENT_MSG_SURRENDER1).send();
}

void RoomSurrenderProc::doRequest(RoomSocketOwner& owner, Reply isOK) {
    beginWithSeatRef(owner, CLIENT_MSG_SURRENDER2).writeShort(toInt(isOK)).send();
}

void RoomSurrenderProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    if (packet.cmd() == CLIENT_MSG_SURRENDER2) {
        // The reply goes out at once and changes nothing here; the statuses wait for the server's
        // result.
        if (isOpponentsRequest(packet, owner)) doRequest(owner, Reply::Agree);
    } else if (packet.cmd() == SERVER_MSG_SURRENDER) {
        applySurrender(packet.read<Outcome>(), owner);
    }
}

void RoomUndoProc::doRequest(RoomSocketOwner& owner) {
    beginWithSeatRef(owner, COMMAND, UNDO_ASK).send();
}

void RoomUndoProc::doRequest(RoomSocketOwner& owner, Reply isOK) {
    beginWithSeatRef(owner, COMMAND, UNDO_REPLY).writeShort(toInt(isOK)).send();
}

void RoomUndoProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    if (packet.subcmd() == UNDO_REPLY) {
        if (isOpponentsRequest(packet, owner)) owner.undoResponse();
    } else if (packet.subcmd() == UNDO_OUTCOME) {
        applyUndo(packet.read<UndoOutcome>(), owner);
    }
}

}  // namespace xq
