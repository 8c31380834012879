#pragma once

#include <optional>
#include <string>

#include "online/packets.h"
#include "online/room/room_socket_owner.h"

// The runs of fields that recur in the room messages.
namespace xq {

/// Begins a request with the player's id and table.
OutgoingPacket beginWithTable(RoomSocketHolder& holder, int cmd, int subcmd = 0);

/// Begins a request with the player's id, table and seat.
OutgoingPacket beginWithSeatRef(RoomSocketHolder& holder, int cmd, int subcmd = 0);

/// The seat that a request comes from.
struct SeatRef {
    IncomingPacket& in;
    int uid = in.readInt();
    int tableID = in.readShort();
    int seatID = in.readShort();
};

struct TableState {
    IncomingPacket& in;
    int tableID = in.readShort();
    TableStatus tableStatus = in.readShort<TableStatus>();

    /// What is said about another table than the owner's is ignored.
    bool isAt(const RoomSocketOwner& owner) const { return tableID == owner.getTid(); }
};

struct PlayerState {
    IncomingPacket& in;
    int uid = in.readInt();
    PlayerStatus status = in.readShort<PlayerStatus>();
};

/// The table's two players, in any order.
struct PlayerStates {
    IncomingPacket& in;
    PlayerState player1{in};
    PlayerState player2{in};

    void applyTo(RoomSocketOwner& owner) const;
};

/// Gives the two seats their statuses, whichever of the two is the local player.
void applyPlayerStates(RoomSocketOwner& owner, const PlayerState& player1, const PlayerState& player2);

void setStatuses(RoomSocketOwner& owner, PlayerStatus own, PlayerStatus opponents);

/// The opponent if that is who `uid` names, else null.
User* opponentWithId(RoomSocketOwner& owner, int uid);

/// Where the local player sits.
struct OwnSeat {
    IncomingPacket& in;
    int uid = in.readInt();
    int seatID = in.readShort();
    PlayerStatus status = in.readShort<PlayerStatus>();
    SideFlag flag = in.readShort<SideFlag>();

    bool isLocalPlayer() const;
    void takeAt(const TableState& table) const;
};

struct PlayerProfile {
    IncomingPacket& in;
    int uid = in.readInt();
    int seatID = in.readShort();
    std::optional<std::string> name = in.readString();
    PlayerStatus status = in.readShort<PlayerStatus>();
    int score = in.readInt();
    int level = in.readShort();
    SideFlag flag = in.readShort<SideFlag>();
    std::optional<std::string> icon = in.readString();
    Sex sex = in.readShort<Sex>();
    int wins = in.readInt();
    int losses = in.readInt();
    int draws = in.readInt();
};

/// The type of the table's game, and the local player's rank.
struct GameAndRank {
    IncomingPacket& in;
    GameType gameType = in.readShort<GameType>();
    int uid1 = in.readInt();
    int rank1 = in.readInt();
};

struct OpponentExtra {
    IncomingPacket& in;
    std::optional<std::string> title = in.readString();
    ClientSource source = in.readShort<ClientSource>();
    std::optional<std::string> sitemid = in.readString();
    std::optional<std::string> platurl = in.readString();
    GameAndRank game{in};
    int uid2 = in.readInt();
    int rank2 = in.readInt();
    int auth = in.readShort();
};

/// Also starts the download of the opponent's avatar.
User makeOpponent(const PlayerProfile& profile, const OpponentExtra& extra);

TimeControl readTimeControl(IncomingPacket& in);

/// A piece and its two points.
ChessMoveData readMove(IncomingPacket& in);

/// Sets a player's clocks to `time`, less the game time that the player has used.
void setClocks(User& player, const TimeControl& time, int used = 0);

}  // namespace xq
