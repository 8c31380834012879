/*
 * Brings the player to a table, declares them ready and takes them away again. A login answer
 * leads on by itself: code 0 asks for a seat, code 1 fetches the running game, and any other code
 * makes the room report a failure. The room's answers are read whole into structs and checked
 * before they change `UserInfo` or the room. Relogin and give-up work without a room, so their
 * answers go out as native events.
 */
#include "online/room/seating_messages.h"

#include "base/json.h"
#include "core/native_event.h"
#include "online/room/blocks.h"
#include "online/room/synchro_message.h"
#include "online/user_info.h"

namespace xq {
namespace {

constexpr int LOGIN_BACK_IN_GAME = 1;
constexpr int LOGIN_GAME_OVER = -2;
constexpr std::string_view GENERAL_FAILURE = "进入棋桌失败！请检查网络后稍候再试!";

// The members stand in the packet's order. `name`, `uid` and `level` are not used afterwards, but
// have to be read to reach what follows them.
struct LoginAnswer {
    IncomingPacket& in;
    ErrorPair error{in};
    std::optional<std::string> name = in.readString();
    int uid = in.readInt();
    int score = in.readInt();
    int level = in.readShort();
    PlayerStatus status = in.readShort<PlayerStatus>();
};

struct Opponent {
    IncomingPacket& in;
    PlayerProfile profile{in};
    OpponentExtra extra{in};
};

struct ComeInAnswer {
    IncomingPacket& in;
    ErrorPair error{in};  ///< 0 is a seat with nobody opposite
    TableState table{in};
    OwnSeat seat{in};
    // The packet holds an opponent only when the code is above 0. Reading one for code 0 would
    // take the game and rank for a profile.
    std::optional<Opponent> opponent = error.errorCode > 0 ? std::optional(Opponent{in}) : std::nullopt;
    // With an opponent, the game and rank were already read as part of the extra data; without one
    // they follow the seat directly. This member must therefore stay below `opponent`.
    GameAndRank game = opponent ? opponent->extra.game : GameAndRank{in};
};

struct ReadyAnswer {
    IncomingPacket& in;
    ErrorPair error{in};
    TableState table{in};
    PlayerStates players{in};
};

// Here the table stands between the two players, unlike in `ReadyAnswer`, so their states are read
// one by one.
struct LeaveAnswer {
    IncomingPacket& in;
    ErrorPair error{in};
    PlayerState player1{in};
    TableState table{in};
    PlayerState player2{in};
    int leaveUid = in.readInt();
};

}  // namespace

std::string_view RoomLoginProc::failureText(int errorCode) {
    return errorCode == LOGIN_GAME_OVER ? "棋局已经结束,进入棋桌失败！" : GENERAL_FAILURE;
}

void RoomLoginProc::doRequest(RoomSocketOwner& owner) {
    const UserInfo& user = UserInfo::getInstance();
    const auto clientData = json::json_node::object({{"version", VERSIONS},
                                                     {"changeside", "true"},
                                                     {"money", user.getMoney()},
                                                     {"gamble", user.getMoneyType()}});
    // The order of the writes is the packet's layout, with the JSON text as the last string.
    OutgoingPacket(owner.getRoomSocket(), COMMAND)
        .writeString(user.getName())
        .writeInt(user.getUid())
        .writeShort(user.getTid())
        .writeShort(user.getLevel())
        .writeString(user.getIcon())
        .writeShort(user.getSex())
        .writeInt(user.getWintimes())
        .writeInt(user.getLosetimes())
        .writeInt(user.getDrawtimes())
        .writeInt(user.getScore())
        .writeString(user.getSitemid())
        .writeString(user.getPlaturl())
        .writeString(json::encode(clientData))
        .send();
}

void RoomLoginProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto answer = packet.read<LoginAnswer>();
    // The server's word on the score counts, over what the player may have seen last.
    if (answer.error.errorCode == 0 || answer.error.errorCode == LOGIN_BACK_IN_GAME) {
        UserInfo::getInstance().setScore(answer.score);
    }
    if (answer.error.errorCode == 0) {
        owner.getRoomSocket().confirm();
        UserInfo::getInstance().setStatus(answer.status);
        processer<RoomComeInProc>().doRequest(owner);
    } else if (answer.error.errorCode == LOGIN_BACK_IN_GAME) {
        // The player's status is not taken from this answer. The snapshot requested next brings
        // the state of the table.
        owner.getRoomSocket().confirm();
        processer<RoomSynchrodataProc>().doRequest(owner);
    } else {
        owner.loginFail(failureText(answer.error.errorCode));
    }
}

void RoomComeInProc::doRequest(RoomSocketOwner& owner) {
    const UserInfo& user = UserInfo::getInstance();
    OutgoingPacket(owner.getRoomSocket(), COMMAND).writeInt(user.getUid()).writeShort(user.getLtid()).send();
}

void RoomComeInProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto answer = packet.read<ComeInAnswer>();
    // Only a negative code is a failure: 0 and anything above it both mean a seat.
    if (answer.error.errorCode < 0) {
        owner.loginFail(GENERAL_FAILURE);
        return;
    }
    if (!answer.seat.isLocalPlayer()) return;

    UserInfo& user = UserInfo::getInstance();
    // `user` is the shared `UserInfo`, so the seat and rank set here are what `downComeIn`
    // receives below.
    answer.seat.takeAt(answer.table);
    user.setRank(answer.game.rank1);
    if (answer.opponent) owner.upComeIn(makeOpponent(answer.opponent->profile, answer.opponent->extra));
    owner.setGameType(answer.game.gameType);
    owner.setTid(answer.table.tableID);
    owner.setStatus(answer.table.tableStatus);
    // Last, because the room declares the player ready from there, by the type and status just set.
    owner.downComeIn(user);
}

void RoomStartProc::doRequest(RoomSocketOwner& owner) {
    beginWithSeatRef(owner, COMMAND).send();
}

void RoomStartProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto answer = packet.read<ReadyAnswer>();
    // A refused start changes nothing, and the room is not told of it.
    if (answer.error.errorCode != 0 || !answer.table.isAt(owner)) return;

    owner.setStatus(answer.table.tableStatus);
    answer.players.applyTo(owner);
    owner.setStartReadyVisible();
}

void RoomLogoutProc::doRequest(RoomSocketOwner& owner) {
    beginWithSeatRef(owner, COMMAND).send();
}

void RoomLogoutProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    const auto answer = packet.read<LeaveAnswer>();
    if (answer.error.errorCode != 0 || !answer.table.isAt(owner)) return;

    owner.setStatus(answer.table.tableStatus);
    // The states go first, while both players are still seated. After `userLeave` the one who left
    // may no longer be there to take a status.
    applyPlayerStates(owner, answer.player1, answer.player2);
    owner.userLeave(answer.leaveUid);
}

void RoomReLoginProc::doRequest(RoomSocketHolder& holder) {
    beginWithTable(holder, COMMAND).send();
}

void RoomReLoginProc::onAnswer(IncomingPacket& packet) {
    // The code is passed on whatever it is. The listener tells success from failure and can get a
    // text from `RoomLoginProc::failureText`.
    NativeEvent::eventCall(ONLINE_RELOGIN_EVENT, packet.read<ErrorPair>().errorCode);
}

void RoomGiveUpProc::doRequest(RoomSocketHolder& holder) {
    beginWithTable(holder, COMMAND).send();
}

void RoomGiveUpProc::onAnswer(IncomingPacket& packet) {
    // After a refusal the server and table numbers stay, so the unfinished game is still on
    // record. They are cleared before the event because it carries no code: a listener can look at
    // the table number, which is 0 once the game was given up.
    if (packet.read<ErrorPair>().errorCode == 0) {
        UserInfo& user = UserInfo::getInstance();
        user.setSvid(0);
        user.setTid(0);
    }
    NativeEvent::eventCall(ONLINE_GIVEUP_EVENT);
}

}  // namespace xq
