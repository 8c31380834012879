/*
 * Rebuilds a running game from a single answer. The packet is read whole into a snapshot, then the
 * opponent and the local player are completed with seat, rank and clocks before the room receives
 * them, and the board follows last. An answer with a negative code or about another player's seat
 * changes nothing.
 */
#include "online/room/synchro_message.h"

#include <utility>

#include "online/room/blocks.h"
#include "online/user_info.h"

namespace xq {
namespace {

/// The server counts from the other corner. A number that names no point stays one.
Square90 fromServer(ServerSquare point) {
    // With 90 points, 1 becomes 90 and 90 becomes 1, while 0 becomes 91, which is off the board
    // too.
    return Square90{POINT_COUNT + 1 - toInt(point)};
}

ChessMap90 readBoard(IncomingPacket& in) {
    ChessMap90 board;
    for (int point = 1; point <= POINT_COUNT; ++point) {
        board.set(fromServer(ServerSquare{point}), in.readByte<PieceId>());
    }
    return board;
}

struct Clocks {
    IncomingPacket& in;
    int gameTimeUsed = in.readShort();
    int stepTimeLeft = in.readShort();
    int readSecondsLeft = in.readShort();

    void applyTo(User& player, const TimeControl& control) const {
        // The packet gives the game time as used but the other two as left, so the control passed
        // here mixes the table's full game time with remaining seconds. With 600 in all and 150
        // used, 450 are left.
        setClocks(player, {control.gameTime, stepTimeLeft, readSecondsLeft}, gameTimeUsed);
    }
};

struct TableSnapshot {
    IncomingPacket& in;
    ErrorPair error{in};
    TableState table{in};
    TimeControl time = readTimeControl(in);
    OwnSeat seat{in};
    Clocks ownClocks{in};
    PlayerProfile opponent{in};
    Clocks opponentsClocks{in};
    ChessMap90 board = readBoard(in);
    ChessMoveData lastMove = readMove(in);
    // The rest of the opponent's data comes only after the board and last move, apart from the
    // profile.
    OpponentExtra extra{in};
};

}  // namespace

void RoomSynchrodataProc::doRequest(RoomSocketOwner& owner) {
    beginWithTable(owner, COMMAND).send();
}

void RoomSynchrodataProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto snapshot = packet.read<TableSnapshot>();
    if (snapshot.error.errorCode < 0 || !snapshot.seat.isLocalPlayer()) return;

    User opponent = makeOpponent(snapshot.opponent, snapshot.extra);
    snapshot.opponentsClocks.applyTo(opponent, snapshot.time);

    UserInfo& user = UserInfo::getInstance();
    snapshot.seat.takeAt(snapshot.table);
    snapshot.ownClocks.applyTo(user, snapshot.time);
    user.setRank(snapshot.extra.game.rank1);

    owner.setTimeControl(snapshot.time);
    owner.downComeIn(user);
    owner.setTid(snapshot.table.tableID);
    owner.upComeIn(std::move(opponent));
    owner.setGameType(snapshot.extra.game.gameType);
    owner.setStatus(snapshot.table.tableStatus);

    const ChessMoveData& last = snapshot.lastMove;
    owner.synchroData(snapshot.board, {last.moveChess, fromServer(last.moveFrom), fromServer(last.moveTo)});
}

}  // namespace xq
