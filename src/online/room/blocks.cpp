/*
 * Holds the steps that several room messages share: starting a request with the player's ids,
 * reading time controls and moves, and carrying what was read over to the local player and the
 * opponent. The local player is the UserInfo singleton, while the opponent comes from the room
 * owner and may be absent.
 */
#include "online/room/blocks.h"

#include "online/user_info.h"

namespace xq {

OutgoingPacket beginWithTable(RoomSocketHolder& holder, int cmd, int subcmd) {
    const UserInfo& user = UserInfo::getInstance();
    // The chain yields a reference to the temporary, so a copy is returned. It holds the same
    // socket and packet id, and the caller's writes continue the same packet.
    return OutgoingPacket(holder.getRoomSocket(), cmd, subcmd)
        .writeInt(user.getUid())
        .writeShort(user.getTid());
}

OutgoingPacket beginWithSeatRef(RoomSocketHolder& holder, int cmd, int subcmd) {
    return beginWithTable(holder, cmd, subcmd).writeShort(UserInfo::getInstance().getSeatID());
}

void PlayerStates::applyTo(RoomSocketOwner& owner) const {
    applyPlayerStates(owner, player1, player2);
}

void applyPlayerStates(RoomSocketOwner& owner, const PlayerState& player1, const PlayerState& player2) {
    // Only the first id is compared. If player1 is not the local player, player2 is taken to be.
    if (player1.uid == UserInfo::getInstance().getUid()) {
        setStatuses(owner, player1.status, player2.status);
    } else {
        setStatuses(owner, player2.status, player1.status);
    }
}

void setStatuses(RoomSocketOwner& owner, PlayerStatus own, PlayerStatus opponents) {
    UserInfo::getInstance().setStatus(own);
    if (User* opponent = owner.getUpUser()) opponent->setStatus(opponents);
}

User* opponentWithId(RoomSocketOwner& owner, int uid) {
    User* opponent = owner.getUpUser();
    // Null covers both an empty opposite seat and an id that belongs to someone else.
    return opponent && opponent->getUid() == uid ? opponent : nullptr;
}

bool OwnSeat::isLocalPlayer() const {
    return uid == UserInfo::getInstance().getUid();
}

void OwnSeat::takeAt(const TableState& table) const {
    UserInfo& user = UserInfo::getInstance();
    user.setTid(table.tableID);
    user.setSeatID(seatID);
    user.setStatus(status);
    user.setFlag(flag);
}

User makeOpponent(const PlayerProfile& profile, const OpponentExtra& extra) {
    User opponent;
    opponent.setUid(profile.uid);
    opponent.setSeatID(profile.seatID);
    opponent.setName(profile.name.value_or(""));
    opponent.setStatus(profile.status);
    opponent.setScore(profile.score);
    opponent.setLevel(profile.level);
    opponent.setFlag(profile.flag);
    opponent.setIcon(profile.icon.value_or(""));
    opponent.setSex(profile.sex);
    opponent.setWintimes(profile.wins);
    opponent.setLosetimes(profile.losses);
    opponent.setDrawtimes(profile.draws);
    opponent.setTitle(extra.title);
    opponent.setSource(extra.source);
    opponent.setSitemid(extra.sitemid);
    opponent.setPlaturl(extra.platurl);
    // The second rank is the opponent's; the one inside extra.game belongs to the local player.
    opponent.setRank(extra.rank2);
    return opponent;
}

TimeControl readTimeControl(IncomingPacket& in) {
    // Braced initializers run from left to right, so the order here is the order of the fields in
    // the packet.
    return {.gameTime = in.readShort(), .stepTime = in.readShort(), .readSeconds = in.readShort()};
}

ChessMoveData readMove(IncomingPacket& in) {
    return {.moveChess = in.readShort<PieceId>(),
            .moveFrom = in.readShort<ServerSquare>(),
            .moveTo = in.readShort<ServerSquare>()};
}

void setClocks(User& player, const TimeControl& time, int used) {
    // With a game time of 600 and 45 used, 555 is left. The step time and read seconds go back to
    // their full values.
    player.setTimeout1(time.gameTime - used);
    player.setTimeout2(time.stepTime);
    player.setTimeout3(time.readSeconds);
}

}  // namespace xq
