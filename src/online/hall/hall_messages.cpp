/*
 * Builds the hall's requests and turns its answers into changes of `UserInfo`, `HallSocket` state
 * and native events. Fields are written and read strictly in sequence, so their order is part of
 * the protocol. Both match requests share one beginning and one way of applying the answer, tied
 * together by the pending flag in `HallSocket`: a request sets it, and the first answer or a
 * cancel clears it.
 */
#include "online/hall/hall_messages.h"

#include <utility>

#include "base/json.h"
#include "core/native_event.h"
#include "online/hall/hall_socket.h"
#include "online/http/php_info.h"
#include "online/packets.h"
#include "online/user_info.h"

namespace xq {
namespace {

// Members are initialised in the order of their declaration, and each initialiser takes the next
// field from the packet. Moving a member therefore changes which bytes it gets.
struct LoginAnswer {
    IncomingPacket& in;
    ErrorPair error{in};
    int uid = in.readInt();
    int showFlag = in.readByte();
    int matchTime = in.readShort();
};

struct MatchAnswer {
    IncomingPacket& in;
    ErrorPair error{in};
    int svid = in.readShort();
    std::string roomDomain = in.readString().value_or("");
    int roomPort = in.readPort();
    GameType gameType = in.readShort<GameType>();
    int tableID = in.readShort();
    int uid = in.readInt();
    // Stands last because only the quick start answer is read this far; for the other command
    // nothing is taken from the packet.
    std::optional<int> moneyType =
        in.cmd() == HALL_MSG_QUICKSTART ? std::optional(in.readShort()) : std::nullopt;
};

void applyMatch(const MatchAnswer& answer) {
    // A late answer would change the game type under whatever the player has turned to since.
    UserInfo& user = UserInfo::getInstance();
    // Has to be worked out before the flag is cleared on the next line, or no answer would ever be
    // wanted.
    const bool wanted = HallSocket::isMatchPending() && user.getGameType() != GAME_TYPE_COMPUTER;
    HallSocket::setMatchPending(false);
    if (!wanted) return;

    user.setSvid(answer.svid);
    user.setRoomDomain(answer.roomDomain);
    user.setRoomPort(answer.roomPort);
    user.setGameType(answer.gameType);
    if (answer.moneyType) user.setMoneyType(*answer.moneyType);
    user.setLtid(answer.tableID);
    // The values above are stored whatever the code says, but only a code of 0 counts as the hall
    // having served. The event carries the code in both cases.
    if (answer.error.errorCode == 0) HallSocket::onMatchFound();
    NativeEvent::eventCall(ONLINE_MATCH_EVENT, answer.error.errorCode);
}

// Returns the packet unsent, holding the player's id and level, so that the caller can append its
// own fields before `send`. The flag is already set by then.
OutgoingPacket beginMatchRequest(int cmd) {
    const UserInfo& user = UserInfo::getInstance();
    HallSocket::setMatchPending(true);
    return OutgoingPacket(HallSocket::getSocket(), cmd, SUBCMD_MONEY)
        .writeInt(user.getUid())
        .writeShort(user.getLevel());
}

}  // namespace

void HallLoginProc::doRequest() {
    const UserInfo& user = UserInfo::getInstance();
    // The computer needs no hall, and its board is not to be covered while the hall comes and goes.
    if (user.getGameType() != GAME_TYPE_COMPUTER) m_wait = ProgressDialog::show("正在连接游戏大厅...", true);

    const auto clientData = json::json_node::object(
        {{"version", VERSIONS}, {"bid", PhpInfo::getInstance().getBid()}, {"money", user.getMoney()}});
    OutgoingPacket(HallSocket::getSocket(), COMMAND, SUBCMD_LADDER)
        .writeInt(user.getUid())
        .writeString(user.getName())
        .writeShort(user.getLevel())
        .writeByte(1)
        .writeShort(user.getSvid())
        .writeShort(user.getTid())
        .writeString(json::encode(clientData))
        .writeInt(user.getScore())
        .send();
}

void HallLoginProc::doResponse(IncomingPacket& packet) {
    stopWaiting();

    UserInfo& user = UserInfo::getInstance();
    const LoginAnswer answer = packet.read<LoginAnswer>();
    // Stored even when the login is refused. Only a negative code is a refusal here; a positive
    // one goes on as a login.
    user.setMatchTime(answer.matchTime);
    // A hall that refuses the player serves no match, so the hall's actions go by it as by a lost one. The
    // unfinished game is offered when a login succeeds.
    if (answer.error.errorCode < 0) return HallSocket::onLoginRefused();
    HallSocket::onLoggedIn();
    if (user.getTid() != 0) NativeEvent::eventCall(ONLINE_HALL_RELOGIN_EVENT);
}

void HallLoginProc::stopWaiting() {
    // The ticket is given up as it is used, so a second call, as when the connection fails after
    // the answer, passes `None` and not the old ticket.
    ProgressDialog::stop(std::exchange(m_wait, ProgressDialog::Ticket::None));
}

void HallGameInfoProc::doRequest() {
    const UserInfo& user = UserInfo::getInstance();
    beginMatchRequest(COMMAND).writeShort(user.getGameType()).writeShort(user.getSvid()).send();
}

void HallGameInfoProc::doResponse(IncomingPacket& packet) {
    applyMatch(packet.read<MatchAnswer>());
}

void HallQuickStartProc::doRequest() {
    beginMatchRequest(COMMAND).send();
}

void HallQuickStartProc::doResponse(IncomingPacket& packet) {
    applyMatch(packet.read<MatchAnswer>());
}

void HallCancelMatchProc::doRequest() {
    // With the flag down, `applyMatch` drops an answer that is still on its way.
    HallSocket::setMatchPending(false);
    OutgoingPacket(HallSocket::getSocket(), COMMAND).writeInt(UserInfo::getInstance().getUid()).send();
}

void HallNumQuery::doRequest() {
    OutgoingPacket(HallSocket::getSocket(), COMMAND).writeInt(0).send();
}

void HallNumQuery::doResponse(IncomingPacket& packet) {
    if (ErrorPair{packet}.errorCode != 0) return;

    for (int entries = packet.readShort(); entries > 0; --entries) {
        const auto type = packet.readShort<GameType>();
        // Read before the type is looked at, since an unknown type's count must be consumed too
        // for the next entry to line up. A type that the packet omits keeps its earlier count,
        // because `m_counts` outlives the answer.
        const int players = packet.readInt();
        if (type == GAME_TYPE_FREE) m_counts.freeNum = players;
        if (type == GAME_TYPE_TEN) m_counts.tenNum = players;
        if (type == GAME_TYPE_TWENTY) m_counts.twentyNum = players;
    }
    NativeEvent::eventCall(ONLINE_PLAYER_NUM_QUERY_EVENT, m_counts);
}

}  // namespace xq
