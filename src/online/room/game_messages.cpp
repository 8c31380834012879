/*
 * Handles the course of a game: its start, the moves, its end, server tips and a player's absence.
 * Each answer is read whole into a layout struct before anything acts on it, then applied to
 * UserInfo, the opponent and the room owner. The sides set at the start matter until the end,
 * because the closing packet lists its results by colour. The time control stored then is also
 * what the clocks are reset from after a move.
 */
#include "online/room/game_messages.h"

#include "core/native_event.h"
#include "online/room/blocks.h"
#include "online/user_info.h"

namespace xq {
namespace {

struct GameStart {
    IncomingPacket& in;
    ErrorPair error{in};
    PlayerStates players{in};
    TableState table{in};
    TimeControl time = readTimeControl(in);
    int redID = in.readInt();
    int blackID = in.readInt();
};

/// A refusal ends after the error.
struct MoveAnswer {
    IncomingPacket& in;
    ErrorPair error{in};
    ChessMoveData move = readMove(in);
    TableStatus tableStatus = in.readShort<TableStatus>();
    int mover = in.readInt();
    int used = in.readShort();
};

struct ScoreResult {
    IncomingPacket& in;
    int change = in.readShort();
    int total = in.readShort();
    int level = in.readShort();
};

struct CoinResult {
    IncomingPacket& in;
    int change = in.readInt();
    int total = in.readInt();
    // Fields that nothing here uses must still be read: without this one, black's coins would
    // start four bytes early in the packet.
    int tableFee = in.readInt();
};

/// Red's value, then black's.
template <class T>
struct BySide {
    T red;
    T black;

    const T& of(bool isRed) const { return isRed ? red : black; }
};

struct GameClose {
    IncomingPacket& in;
    TableState table{in};
    PlayerStates players{in};
    SideFlag winner = in.readShort<SideFlag>();
    // The braces are evaluated from left to right, so red's three numbers are taken before black's
    // three.
    BySide<ScoreResult> scores{{in}, {in}};
    BySide<std::optional<std::string>> titles{in.readString(), in.readString()};
    EndType endType = in.readShort<EndType>();
    BySide<int> ranks{in.readInt(), in.readInt()};
    BySide<CoinResult> coins{{in}, {in}};
};

struct Tip {
    IncomingPacket& in;
    ServerNotice notice{.type = in.readShort<ServerNotice::Type>(), .msg = in.readString()};
};

struct AbsenceAnswer {
    IncomingPacket& in;
    ErrorPair error{in};
    AbsenceNotice notice{.tid = in.readShort(), .time = in.readShort(), .uid = in.readInt()};
};

void beginGame(const GameStart& start, RoomSocketOwner& owner) {
    const auto prepare = [&](User& player, bool isRed) {
        player.setFlag(isRed ? FLAG_RED : FLAG_BLACK);
        setClocks(player, start.time);
    };
    UserInfo& user = UserInfo::getInstance();
    const bool playsRed = user.getUid() == start.redID;

    // The sides come before the table status, from which the room works out whose turn to mark.
    prepare(user, playsRed);
    // The opponent gets the other colour without a look at blackID.
    if (User* opponent = owner.getUpUser()) prepare(*opponent, !playsRed);
    owner.setTimeControl(start.time);
    owner.setStatus(start.table.tableStatus);
    start.players.applyTo(owner);
    owner.setStartReadyVisible();
    owner.startGame();
}

void takeResult(User& player, const GameClose& close, bool isRed) {
    const ScoreResult& score = close.scores.of(isRed);
    // The total replaces the score and the change is kept as points, so nothing is added up here
    // and taking a result twice gives the same values.
    player.setScore(score.total);
    player.setPoint(score.change);
    player.setLevel(score.level);
    player.setTitle(close.titles.of(isRed));
    player.setRank(close.ranks.of(isRed));
    player.setMoney(close.coins.of(isRed).total);
}

void countResult(SideFlag winner, User& user, User* opponent) {
    const bool won = winner == user.getFlag();
    const auto resultOf = [&](bool isWinner) {
        // A draw has to be tested first. With no winner, the two calls still pass opposite values,
        // and one player would otherwise get a win. If red wins and the user is black, the user
        // gets a loss and the opponent a win.
        if (winner == FLAG_NONE) return GameResult::Draw;
        return isWinner ? GameResult::Win : GameResult::Loss;
    };
    user.countGame(resultOf(won));
    if (opponent) opponent->countGame(resultOf(!won));
}

}  // namespace

void RoomGameStartProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto start = packet.read<GameStart>();
    if (start.error.errorCode == 0 && start.table.isAt(owner)) beginGame(start, owner);
    // The dialog goes away even when the start was refused or concerned another table.
    owner.dismissLoadingDialog();
}

void RoomMoveProc::doRequest(RoomSocketOwner& owner, const ChessMoveData& move) {
    OutgoingPacket(owner.getRoomSocket(), COMMAND)
        .writeInt(UserInfo::getInstance().getUid())
        .writeShort(move.moveChess)
        .writeShort(toInt(move.moveFrom))
        .writeShort(toInt(move.moveTo))
        .send();
}

void RoomMoveProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto answer = packet.read<MoveAnswer>();
    // A refusal lacks the fields after the error, so they hold the packet's missing value and must
    // not be used. Only negative codes count as a refusal here.
    if (answer.error.errorCode < 0) {
        owner.resPonseUnLegalMove(answer.error.errorCode);
        return;
    }

    owner.setStatus(answer.tableStatus);
    // The server sends the mover's own move back as well, so the id decides between confirming a
    // move and playing the opponent's. A move by neither of them changes only the table status.
    if (UserInfo& user = UserInfo::getInstance(); answer.mover == user.getUid()) {
        setClocks(user, owner.getTimeControl(), answer.used);
        owner.onMoveAccepted(answer.move);
    } else if (User* opponent = opponentWithId(owner, answer.mover)) {
        setClocks(*opponent, owner.getTimeControl(), answer.used);
        owner.resPonseMove(answer.move);
    }
}

void RoomGameCloseProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto close = packet.read<GameClose>();
    if (!close.table.isAt(owner)) return;

    owner.setStatus(close.table.tableStatus);
    close.players.applyTo(owner);

    UserInfo& user = UserInfo::getInstance();
    User* opponent = owner.getUpUser();
    // The colour picks the user's half of each result, so the flag must still be the one given at
    // the start of the game.
    const bool playedRed = user.getFlag() == FLAG_RED;
    takeResult(user, close, playedRed);
    if (opponent) takeResult(*opponent, close, !playedRed);
    // Games against the computer update scores and ranks but leave the win, loss and draw counts
    // alone.
    if (user.getGameType() != GAME_TYPE_COMPUTER) countResult(close.winner, user, opponent);
    owner.gameClose(close.winner, close.endType);
}

// Does the local player's part of doResponse without a room owner, for the table given by its id.
// It returns false and changes nothing if the packet is about another table; the packet is used up
// either way.
bool RoomGameCloseProc::takeLeaversResult(IncomingPacket& packet, int tid) {
    const auto close = packet.read<GameClose>();
    if (close.table.tableID != tid) return false;
    UserInfo& user = UserInfo::getInstance();
    takeResult(user, close, user.getFlag() == FLAG_RED);
    // No opponent is at hand here, so only the user's own count changes.
    countResult(close.winner, user, nullptr);
    return true;
}

void RoomTipsProc::doResponse(IncomingPacket& packet, RoomSocketOwner& /*owner*/) {
    // The argument is read in full, and the socket let go, before the event is raised.
    NativeEvent::eventCall(ONLINE_TIPS_EVENT, packet.read<Tip>().notice);
}

void RoomHomeProc::doRequest(RoomSocketOwner& owner, Presence presence) {
    beginWithTable(owner, COMMAND).writeShort(toInt(presence)).send();
}

void RoomHomeProc::doResponse(IncomingPacket& packet, RoomSocketOwner& /*owner*/) {
    NativeEvent::eventCall(ONLINE_HOME_EVENT, packet.read<AbsenceAnswer>().notice);
}

}  // namespace xq
