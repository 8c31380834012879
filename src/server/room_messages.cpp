/*
 * Builds the room's outgoing packets by appending fields in a fixed order, so the order of the
 * write calls is itself the wire format. Small helpers write the groups that several packets
 * share, such as a table's state, a seat, a clock or a move, and each public function starts a
 * packet with its command and strings those groups together. Nothing is sent or changed here: the
 * functions read the table, seats and profiles as they are at the call, so a caller must update
 * those first when the packet is to show the new state.
 */
#include "server/room_messages.h"

#include "server/fields.h"
#include "server/site.h"
#include "server/subcommands.h"
#include "wire/commands.h"

namespace xq::server::messages {
namespace {

constexpr int AGREED = 1;
constexpr int REFUSED = 2;
// The undo result has this many move entries whatever was taken back; undoResult fills the unused
// ones with blank moves.
constexpr int MOST_MOVES_TAKEN_BACK = 2;

struct RequestCommands {
    int answer;
    int push;
    int result;
};

// An undo uses one command for all three steps, so its packets can be told apart only by
// subcommand, which requestAnswer, requestPush and undoResult set. A draw or a surrender has a
// separate command for each step and needs none.
RequestCommands commandsOf(Request kind) {
    switch (kind) {
        case Request::Draw: return {CLIENT_MSG_DRAW1, CLIENT_MSG_DRAW2, SERVER_MSG_DRAW};
        case Request::Surrender: return {CLIENT_MSG_SURRENDER1, CLIENT_MSG_SURRENDER2, SERVER_MSG_SURRENDER};
        case Request::Undo: break;
    }
    return {CLIENT_MSG_UNDOMOVE, CLIENT_MSG_UNDOMOVE, CLIENT_MSG_UNDOMOVE};
}

void writeTableState(PacketWriter& packet, const Table& table) {
    packet.writeShort(table.id()).writeShort(table.status());
}

// An empty seat still takes up both fields, as id 0 and the logged-out status, so what follows
// keeps its position.
void writePlayerState(PacketWriter& packet, const Seat* seat) {
    packet.writeInt(seat ? seat->id() : 0).writeShort(seat ? seat->status : STATUS_PLAYER_LOGOUT);
}

// Red is written before black whoever receives the packet, and a side without a player is written
// as an empty seat.
void writePlayerStates(PacketWriter& packet, const Table& table) {
    for (const Side side : {SIDE_RED, SIDE_BLACK}) writePlayerState(packet, table.seatOf(side));
}

void writeOwnSeat(PacketWriter& packet, const Seat& seat) {
    packet.writeInt(seat.id()).writeShort(seat.number).writeShort(seat.status).writeShort(flagOf(seat.side));
}

// The avatar's address is passed in because it is worked out for the recipient's connection, not
// from the profile alone.
void writeProfile(PacketWriter& packet, const Seat& seat, std::string_view avatarUrl) {
    const Profile& player = seat.profile;
    packet.writeInt(player.id).writeShort(seat.number).writeString(player.name).writeShort(seat.status);
    packet.writeInt(player.score).writeShort(player.level()).writeShort(flagOf(seat.side));
    packet.writeString(avatarUrl).writeShort(player.sex);
    packet.writeInt(player.wins).writeInt(player.losses).writeInt(player.draws);
}

void writeRank(PacketWriter& packet, const Seat& seat) {
    packet.writeInt(seat.id()).writeInt(seat.profile.rank);
}

// The opponent's id goes out here as text, though writeProfile has already sent it as a number.
// The recipient's rank precedes the opponent's, so swapping the two seats would swap the ranks.
void writeOpponentExtra(PacketWriter& packet, const Table& table, const Seat& own, const Seat& opponent) {
    packet.writeString(opponent.profile.title()).writeShort(DEVICE_TYPE);
    packet.writeString(std::to_string(opponent.id())).writeString("").writeShort(table.type());
    writeRank(packet, own);
    writeRank(packet, opponent);
    packet.writeShort(0);
}

void writeTimeControl(PacketWriter& packet, const TimeControl& control) {
    packet.writeShort(control.game).writeShort(control.step).writeShort(control.read);
}

void writeClock(PacketWriter& packet, const ClockReading& clock) {
    packet.writeShort(clock.used).writeShort(clock.stepLeft).writeShort(clock.readLeft);
}

void writeMove(PacketWriter& packet, const ChessMoveData& made) {
    packet.writeShort(made.moveChess).writeShort(toInt(made.moveFrom)).writeShort(toInt(made.moveTo));
}

// Walks the points in the server's numbering, from 1 to POINT_COUNT, and looks each one up through
// To90, because the board is indexed differently. The converted square is dereferenced unchecked,
// which relies on every point in that range having one.
void writeBoard(PacketWriter& packet, const ChessMap90& board) {
    for (int point = 1; point <= POINT_COUNT; ++point) packet.writeByte(board[*To90(ServerSquare{point})]);
}

}  // namespace

PacketWriter login(int code, const Profile& player, PlayerStatus status) {
    PacketWriter packet = answer(CLIENT_MSG_LOGIN, code);
    packet.writeString(player.name).writeInt(player.id).writeInt(player.score);
    return packet.writeShort(player.level()).writeShort(status);
}

PacketWriter relogin(int code, UserId id, int table) {
    return answer(CLIENT_MSG_RELOGIN, code).writeInt(id).writeShort(table);
}

// The code tells which layout follows: 1 brings the opponent's profile and extras, 0 only the
// table's type and the recipient's own rank. With an opponent present the recipient's link must be
// set, since the avatar's address depends on it.
PacketWriter comeIn(const Table& table, const Seat& recipient, const Site& site) {
    const Seat* opponent = table.opponentOf(recipient);
    PacketWriter packet = answer(CLIENT_MSG_COMEIN, opponent ? 1 : 0);
    writeTableState(packet, table);
    writeOwnSeat(packet, recipient);
    if (opponent) {
        writeProfile(packet, *opponent, site.avatarUrl(opponent->profile, recipient.link->peer()));
        writeOpponentExtra(packet, table, recipient, *opponent);
    } else {
        writeRank(packet.writeShort(table.type()), recipient);
    }
    return packet;
}

PacketWriter ready(const Table& table) {
    PacketWriter packet = answer(CLIENT_MSG_START, 0);
    writeTableState(packet, table);
    writePlayerStates(packet, table);
    return packet;
}

PacketWriter left(const Table& table, UserId leaver) {
    PacketWriter packet = answer(CLIENT_MSG_LEAVE, 0);
    packet.writeInt(leaver).writeShort(STATUS_PLAYER_LOGIN);
    writeTableState(packet, table);
    // With the leaver gone, the first seat can only be the player who stayed; an empty table gives
    // id 0 and the logged-out status.
    writePlayerState(packet, table.seats().empty() ? nullptr : &table.seats().front());
    return packet.writeInt(leaver);
}

PacketWriter chat(const Profile& sender, int type, std::string_view text) {
    PacketWriter packet(CLIENT_MSG_CHAT, CHAT_PUSH);
    return packet.writeInt(sender.id).writeString(sender.name).writeShort(type).writeString(text);
}

PacketWriter notice(Notice type, std::string_view text) {
    return PacketWriter(SERVER_MSG_WARING).writeShort(toInt(type)).writeString(text);
}

PacketWriter absence(const Table& table, UserId absent, int seconds) {
    return answer(CLIENT_MSG_HOMEPRESS, 0).writeShort(table.id()).writeShort(seconds).writeInt(absent);
}

PacketWriter timeSetter(UserId setter) {
    return PacketWriter(SET_TIME_INFO, TIME_SETTER).writeInt(setter);
}

PacketWriter timeProposal(const TimeControl& control) {
    PacketWriter packet(SET_TIME_INFO, TIME_PROPOSAL);
    writeTimeControl(packet, control);
    return packet;
}

// Both sides must be seated, as their ids are read without a check. The players' states come
// before the table's here, the reverse of ready().
PacketWriter gameStart(const Table& table, const TimeControl& control) {
    PacketWriter packet = answer(SERVER_MSG_GAME_START, 0);
    writePlayerStates(packet, table);
    writeTableState(packet, table);
    writeTimeControl(packet, control);
    return packet.writeInt(table.seatOf(SIDE_RED)->id()).writeInt(table.seatOf(SIDE_BLACK)->id());
}

PacketWriter move(Verdict verdict, const ChessMoveData& made, TableStatus next, UserId mover,
                  int usedSeconds) {
    PacketWriter packet = answer(CLIENT_MSG_MOVE, toInt(verdict));
    writeMove(packet, made);
    return packet.writeShort(next).writeInt(mover).writeShort(usedSeconds);
}

// Needs a running game, a seated opponent and a recipient whose link is already set; all three are
// dereferenced unchecked. Both clocks are read at the same `now`, so the two readings agree with
// each other.
PacketWriter snapshot(const Table& table, const Seat& recipient, const Site& site, Instant now) {
    const Game& game = *table.game();
    const Seat& opponent = *table.opponentOf(recipient);
    PacketWriter packet = answer(CLIENT_MSG_SYNCHRODATA, 0);
    writeTableState(packet, table);
    writeTimeControl(packet, game.clock.control());
    writeOwnSeat(packet, recipient);
    writeClock(packet, game.clock.read(recipient.side, now));
    writeProfile(packet, opponent, site.avatarUrl(opponent.profile, recipient.link->peer()));
    writeClock(packet, game.clock.read(opponent.side, now));
    writeBoard(packet, game.referee.board());
    writeMove(packet, game.referee.lastMove());
    writeOpponentExtra(packet, table, recipient, opponent);
    return packet;
}

// Scores, titles and ranks come from `players`, but the players' states come from the table. If
// black has left, black's state reads id 0 and logged out while the score fields still hold
// black's figures.
PacketWriter gameClose(const Table& table, Outcome outcome, const std::array<Profile, 2>& players,
                       std::array<int, 2> scoreChanges) {
    constexpr int COIN_FIELDS = 6;
    const Profile& red = players[SIDE_RED];
    const Profile& black = players[SIDE_BLACK];
    PacketWriter packet(SERVER_MSG_GAME_CLOSE);
    writeTableState(packet, table);
    writePlayerStates(packet, table);
    packet.writeShort(outcome.winner);
    packet.writeShort(scoreChanges[SIDE_RED]).writeShort(red.score).writeShort(red.level());
    packet.writeShort(scoreChanges[SIDE_BLACK]).writeShort(black.score).writeShort(black.level());
    packet.writeString(red.title()).writeString(black.title()).writeShort(outcome.endType);
    packet.writeInt(red.rank).writeInt(black.rank);
    for (int field = 0; field < COIN_FIELDS; ++field) packet.writeInt(0);
    return packet;
}

PacketWriter requestAnswer(Request kind, int code) {
    return answer(commandsOf(kind).answer, code, kind == Request::Undo ? UNDO_ASK : 0);
}

// For a draw or a surrender this is the same command on which the opponent's reply comes back, and
// for an undo the same subcommand too.
PacketWriter requestPush(Request kind, const Table& table, const Seat& asker) {
    PacketWriter packet(commandsOf(kind).push, kind == Request::Undo ? UNDO_REPLY : 0);
    return packet.writeInt(asker.id()).writeShort(table.id()).writeShort(asker.number);
}

// The recipient's state comes before the opponent's, so each player needs a packet built for them.
PacketWriter requestResult(Request kind, bool agreed, const Table& table, const Seat& recipient,
                           UserId asker) {
    PacketWriter packet = answer(commandsOf(kind).result, 0);
    writeTableState(packet.writeShort(agreed ? AGREED : REFUSED), table);
    writePlayerState(packet, &recipient);
    writePlayerState(packet, table.opponentOf(recipient));
    return packet.writeInt(asker);
}

PacketWriter undoResult(const Table& table, UserId asker, std::span<const ChessMoveData> takenBack) {
    PacketWriter packet = answer(CLIENT_MSG_UNDOMOVE, 0, UNDO_RESULT);
    writeTableState(packet.writeShort(takenBack.empty() ? REFUSED : AGREED), table);
    packet.writeInt(asker);
    for (std::size_t index = 0; index < MOST_MOVES_TAKEN_BACK; ++index) {
        // With one move taken back, the first entry holds that move and the second a default one;
        // after a refusal both are default. Moves beyond the second would not be sent.
        const ChessMoveData entry = index < takenBack.size() ? takenBack[index] : ChessMoveData{};
        writeMove(packet, entry);
        packet.writeShort(entry.dieChess);
    }
    return packet;
}

}  // namespace xq::server::messages
