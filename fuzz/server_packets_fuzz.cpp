// Packets into the hall and the room server, from four players who also lose connections and let time pass.

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "rules/notation.h"
#include "server_support/requests.h"
#include "support/moves.h"
#include "support/server_logic.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

using namespace server;

// Also the highest player id: ids run from 1, and arrays are indexed by the id less one.
constexpr int PLAYERS = 4;

/// A step's kind is one of these, times `PLAYERS`, plus the player's index.
enum Action {
    ROOM_BYTES,
    HALL_BYTES,
    ROOM_REQUEST,  ///< the command less 256, the sub-command, and the fields after the player's id
    ENTER,         ///< the game type
    PLAY,          ///< a choice for each move, by whoever's turn it is at the player's table
    CUT,
    COME_BACK,
    WAIT,  ///< the seconds, and 1 if the server's tick is late
    ACTIONS
};

/// h, i and s are a short, an int and a string.
void skip(wire::PacketReader& fields, std::string_view layout) {
    // Reads the fields to move past them, and each must be there. A letter other than h or i is
    // taken for a string.
    for (const char type : layout) {
        const bool present = type == 'h'   ? fields.readShort().has_value()
                             : type == 'i' ? fields.readInt().has_value()
                                           : fields.readString().has_value();
        require(present, "the server's packets have all their fields");
    }
}

/// A connection that follows the game by what it is sent, as a player's board does.
class Connection final : public Link {
public:
    explicit Connection(const Peer& peer) : m_peer(peer) {}

    const Peer& peer() const override { return m_peer; }
    // Only marks the connection. The service may call this from within onPacket(), while it still
    // uses the object, so Port::reap() frees it later.
    void close() override { closed = true; }

    // Checks that the bytes form exactly one packet, and then keeps board up to date from the few
    // commands that alter it.
    void send(const wire::PacketWriter& written) override {
        const wire::Decoded decoded = wire::decode(written.bytes());
        require(decoded.size == written.bytes().size(), "the server sends whole packets");
        wire::PacketReader fields(decoded.packet.body);
        const wire::Header& header = decoded.packet.header;
        // An empty optional compares as less than any number, so a packet without a first short is
        // passed over like one whose first short is negative.
        if (fields.readShort() < 0) return;
        if (header.command == SERVER_MSG_GAME_START) board = red_down_game90;
        if (header.command == CLIENT_MSG_MOVE) followMove(fields);
        if (header.command == CLIENT_MSG_UNDOMOVE && header.subCommand == 3) followUndo(fields);
        if (header.command == CLIENT_MSG_SYNCHRODATA) followSnapshot(fields);
    }

    bool closed = false;
    // Belongs to the connection, because a packet may arrive in pieces over several steps.
    wire::StreamDecoder decoder;
    ChessMap90 board;

private:
    static PieceId readPiece(wire::PacketReader& fields) { return PieceId{fields.readShort().value()}; }

    // The server numbers the points in its own way, so each is converted. A number off the board
    // has no counterpart, and value() throws.
    static Square90 readPoint(wire::PacketReader& fields) {
        return To90(ServerSquare{fields.readShort().value()}).value();
    }

    // After the text come the piece, the point it leaves and the point it reaches. The move is not
    // judged here, so a wrong packet shows as a board that differs from the referee's.
    void followMove(wire::PacketReader& fields) {
        skip(fields, "s");
        const PieceId piece = readPiece(fields);
        board.set(readPoint(fields), NOCHESS);
        board.set(readPoint(fields), piece);
    }

    // Behind the fixed fields comes a group for each move taken back: the piece, the point it
    // returns to, the point it had reached and what it had captured there. NOCHESS in place of a
    // piece ends the list before the packet does.
    void followUndo(wire::PacketReader& fields) {
        skip(fields, "shhhi");
        while (!fields.atEnd()) {
            const PieceId piece = readPiece(fields);
            if (piece == NOCHESS) return;
            board.set(readPoint(fields), piece);
            // Read in a statement of its own, because C++ doesn't fix the order in which arguments
            // are evaluated, and the point must be read before the piece.
            const Square90 target = readPoint(fields);
            board.set(target, readPiece(fields));
        }
    }

    // Replaces the whole board. Here the pieces are single bytes and not shorts, one for each
    // point in the server's numbering.
    void followSnapshot(wire::PacketReader& fields) {
        skip(fields, "shhhhhihhhhhhihshihhshiiihhh");
        for (int point = 1; point <= POINT_COUNT; ++point) {
            board.set(*To90(ServerSquare{point}), PieceId{fields.readByte().value()});
        }
    }

    const Peer& m_peer;
};

/// The connections of one service. One that has ended is freed, so the sanitizer sees any later use.
class Port {
public:
    Port(PacketService& service, const Peer& peer) : m_service(service), m_peer(peer) {}

    // A player without a connection gets a new one, with an empty decoder and a board that has
    // followed nothing yet.
    void receive(UserId player, std::string_view bytes) {
        std::unique_ptr<Connection>& link = m_links[player - 1];
        if (!link) link = std::make_unique<Connection>(m_peer);
        link->decoder.feed(bytes);
        try {
            // Asks again before each packet whether the connection is closed, as the last packet
            // may have closed it. What is still in the decoder is then left unread.
            while (const auto packet = link->closed ? std::nullopt : link->decoder.next()) {
                m_service.onPacket(*link, *packet);
            }
        } catch (const ProtocolViolation&) {
            link->close();
        }
        // A stream that can't be decoded any further ends the connection, as a violation of the
        // protocol does.
        if (link->decoder.isBroken()) link->close();
        reap();
    }

    // Does nothing for a player who has no connection.
    void cut(UserId player) {
        if (m_links[player - 1]) m_links[player - 1]->close();
        reap();
    }

private:
    // Goes through all the links, since what one player sends can make the service close
    // another's. The service is told before the connection is freed, so that it can still let go
    // of it.
    void reap() {
        for (std::unique_ptr<Connection>& link : m_links) {
            if (!link || !link->closed) continue;
            m_service.onClosed(*link);
            link.reset();
        }
    }

    PacketService& m_service;
    const Peer& m_peer;
    std::array<std::unique_ptr<Connection>, PLAYERS> m_links;
};

// The server's logic with four players, each of whom has at most one connection to the room and
// one to the hall.
class Club : ServerLogic {
public:
    Club() {
        // Logged in in this order, as the ids 1 to 4 are used for them everywhere else.
        for (const char* name : {"Ann", "Bob", "Cai", "Dan"}) accounts.logIn(name, name, peer.address);
    }

    // Takes the kind apart. Kind 17 gives 1 + 17 % 4 = player 2 and 17 / 4 = 4, which is PLAY.
    // Higher kinds wrap round, so no input is wasted.
    void perform(const Step& step) {
        const UserId player = 1 + step.kind % PLAYERS;
        switch (step.kind / PLAYERS % ACTIONS) {
            case ROOM_BYTES: return m_room.receive(player, step.data);
            case HALL_BYTES: return m_hall.receive(player, step.data);
            case ROOM_REQUEST: return request(player, step);
            case ENTER: return enter(player, step.byte(0));
            case PLAY: return play(player, step.data);
            case CUT: return cut(player);
            case COME_BACK: return comeBack(player);
            default: return wait(Seconds(step.byte(0)), step.byte(1) != 1);
        }
    }

    // Compares two views of the lobby: the table of each player and the number of players for each
    // game type. Two players at one table count 2 and are taken off again as 2. A seat that nobody
    // can be found in would leave the sum below zero.
    void checkTables() const {
        int seated = 0;
        for (UserId player = 1; player <= PLAYERS; ++player) {
            const Table* table = lobby.tableOf(player);
            if (!table) continue;
            ++seated;
            const auto seat = std::ranges::find(table->seats(), player, &Seat::id);
            require(seat != table->seats().end(), "players sit where the lobby thinks");
            checkSeat(*table, *seat);
        }
        for (const GameType type : {GAME_TYPE_FREE, GAME_TYPE_TEN, GAME_TYPE_TWENTY}) {
            seated -= lobby.playersIn(type);
        }
        require(seated == 0, "nobody has two seats");
    }

    /// Everybody goes home. Returns whether any game was played.
    bool close() {
        // With all connections cut and the limit for being away passed, a single tick must end the
        // games and clear the seats.
        for (UserId player = 1; player <= PLAYERS; ++player) cut(player);
        wait(AWAY_LIMIT, true);

        Profile sum{.score = 0};
        for (UserId player = 1; player <= PLAYERS; ++player) {
            require(!lobby.tableOf(player), "no seat is held for ever");
            const Profile profile = accounts.profile(player);
            sum.wins += profile.wins;
            sum.losses += profile.losses;
            sum.draws += profile.draws;
        }
        // One game won and one drawn add up to 1 win, 1 loss and 2 draws, as each player's profile
        // is counted.
        require(sum.wins == sum.losses && sum.draws % 2 == 0, "a result counts for both players");
        return sum.wins + sum.draws > 0;
    }

private:
    // Checks one seat against its table. The cast holds because the services get their links from
    // Port, which makes nothing but connections.
    static void checkSeat(const Table& table, const Seat& seat) {
        const Seat* opponent = table.opponentOf(seat);
        const auto* link = static_cast<const Connection*>(seat.link);
        require(table.seats().size() == (opponent ? 2 : 1), "two players have different sides");
        // Seats are numbered 1 and 2, so two different ones add up to 3.
        require(!opponent || opponent->number + seat.number == 3, "two players have different seats");
        require(link ? !link->closed : seat.awayUntil.has_value(), "a player is connected or waited for");
        require((seat.status == STATUS_PLAYER_ACTIVE) == table.game().has_value(),
                "a game has active players");
        if (!table.game()) return;
        require(opponent != nullptr, "a game has two players");
        // Compared only while the player is connected, since one who is away hears of no moves.
        require(!link || link->board == table.game()->referee.board(), "a player sees the referee's board");
    }

    void say(UserId player, const wire::PacketWriter& packet) { m_room.receive(player, packet.bytes()); }

    // The first two bytes choose the command and the sub-command, and the player's own id is
    // filled in. The rest is written byte by byte, so two of them make a short.
    void request(UserId player, const Step& step) {
        wire::PacketWriter packet = requests::shorts({CLIENT_MSG_LOGIN + step.byte(0), step.byte(1)}, player);
        for (const char byte : step.from(2)) packet.writeByte(byte);
        say(player, packet);
    }

    // The whole way to a table in one step: the hall first, then the room, where the player logs
    // in, sits down and is ready. An input would hardly find these five packets in their order by
    // itself.
    void enter(UserId player, int type) {
        m_hall.receive(player, requests::hallLogin(player).bytes());
        m_hall.receive(player, requests::shorts({HALL_MSG_GAMEINFO}, player, {1, type}).bytes());
        say(player, requests::roomLogin(player));
        say(player, requests::shorts({CLIENT_MSG_COMEIN}, player, {0}));
        say(player, requests::shorts({CLIENT_MSG_START}, player, {1, 1}));
    }

    // Each byte chooses a move for whoever's turn it is. The table is looked up anew each time,
    // because the move before may have ended the game.
    void play(UserId player, std::string_view choices) {
        for (const unsigned char choice : choices) {
            const Table* table = lobby.runningTableOf(player);
            if (!table) return;
            const Referee& referee = table->game()->referee;
            // Built from the referee's board, so the choice is among the moves that the server
            // itself should allow. A running game without any move would make value() throw.
            const Postion position(toFen(referee.board(), referee.toMove() == SIDE_RED));
            const PackedMove mv = pickMove(position, choice).value();
            const UserId mover = table->seatOf(referee.toMove())->id();
            say(mover, requests::move(mover, mv2ChessMove(mv, referee.board()[To90(SRC(mv))])));
        }
    }

    // Closes both connections, as a lost network would.
    void cut(UserId player) {
        m_room.cut(player);
        m_hall.cut(player);
    }

    // Logging in again gives the seat its connection back. The snapshot asked for next brings the
    // new connection's board up to date.
    void comeBack(UserId player) {
        say(player, requests::shorts({CLIENT_MSG_RELOGIN}, player, {1}));
        say(player, requests::shorts({CLIENT_MSG_SYNCHRODATA}, player, {1}));
    }

    // Without a tick the clock still moves on, so the next packets come after deadlines that the
    // server has not yet acted upon.
    void wait(Seconds time, bool ticks) {
        now += time;
        if (!ticks) return;
        lobby.tick();
        hall.tick();
    }

    Port m_room{room, peer};
    Port m_hall{hall, peer};
};

// The reverse of what perform() takes apart: act(2, CUT) has the kind 5 * 4 + 2 - 1 = 21, which
// gives player 2 and CUT again.
std::string act(UserId player, Action action, std::string_view data = {}) {
    return step(action * PLAYERS + player - 1, data);
}

// Writes what request() reads. Each value takes two bytes, the higher one first, so 600 becomes 2
// and 88.
std::string ask(UserId player, const wire::Header& header, std::initializer_list<int> values = {1, 1, 1}) {
    std::string data = bytes({header.command - CLIENT_MSG_LOGIN, header.subCommand});
    for (const int value : values) data += bytes({value >> 8, value});
    return act(player, ROOM_REQUEST, data);
}

// Red enters first and so is seated first.
std::string match(UserId red, UserId black, GameType type) {
    return act(red, ENTER, bytes({type})) + act(black, ENTER, bytes({type}));
}

/// From the start, by players 1 and 2 in turn.
std::string opening(std::span<const std::string_view> moves) {
    // The packets are finished ones, sent as ROOM_BYTES. 3 - mover turns 1 into 2 and back, so
    // players 1 and 2 must have been matched before, with 1 as red.
    std::string script;
    ChessMap90 board = red_down_game90;
    UserId mover = 1;
    for (const std::string_view iccs : moves) {
        script += act(mover, ROOM_BYTES, requests::move(mover, requests::play(board, iccs)).bytes());
        mover = 3 - mover;
    }
    return script;
}

}  // namespace

bool run(std::string_view input) {
    Club club;
    for (const Step& step : readSteps(input)) {
        // The tables are checked after each step and not only at the end, since a later step could
        // cover up a broken one.
        club.perform(step);
        club.checkTables();
    }
    return club.close();
}

// Each script brings the server to a state that chance would hardly reach: an undo that is
// granted, a mate and a second game, times that are agreed on and run on, a player who is cut off
// and returns, a surrender, and a player who logs in with another's id.
std::vector<std::string> seeds() {
    constexpr std::array<std::string_view, 4> EXCHANGE{"b0c2", "a6a5", "h2h9", "i9h9"};
    const std::string game = match(1, 2, GAME_TYPE_TEN) + opening(EXCHANGE);
    const std::string hall = requests::hallLogin(3).bytes() +
                             requests::shorts({HALL_MSG_QUICKSTART}, 3, {1}).bytes() +
                             requests::shorts({HALL_MSG_GAMEPLAY}, 0).bytes() +
                             requests::shorts({HALL_MSG_CANCELMATCH}, 3).bytes();
    return {
        game + ask(1, {CLIENT_MSG_UNDOMOVE, 1}) + ask(2, {CLIENT_MSG_UNDOMOVE, 2}) +
            act(1, PLAY, "a longer game"),
        match(1, 2, GAME_TYPE_TWENTY) + opening(requests::SHORT_MATE) + ask(1, {CLIENT_MSG_START}) +
            ask(2, {CLIENT_MSG_START}),
        match(3, 4, GAME_TYPE_FREE) + ask(3, {SET_TIME_INFO, 2}, {1, 1, 600, 60, 30}) +
            ask(4, {SET_TIME_INFO, 4}) + act(3, PLAY, "go") + act(3, WAIT, bytes({61})),
        game + act(2, CUT) + act(1, WAIT, bytes({20})) + act(2, COME_BACK) +
            ask(1, {CLIENT_MSG_UNDOMOVE, 1}) + ask(2, {CLIENT_MSG_UNDOMOVE, 2}) + ask(2, {CLIENT_MSG_DRAW1}) +
            ask(1, {CLIENT_MSG_DRAW2}),
        game + act(1, ROOM_BYTES, requests::chat(1, "好棋").bytes()) +
            ask(2, {CLIENT_MSG_HOMEPRESS}, {1, 2}) + ask(1, {CLIENT_MSG_SURRENDER1}) +
            ask(2, {CLIENT_MSG_SURRENDER2}) + ask(1, {CLIENT_MSG_LEAVE}),
        game + act(3, HALL_BYTES, hall) + act(3, ROOM_BYTES, requests::roomLogin(1).bytes()) +
            act(2, ROOM_BYTES, requests::shorts({CLIENT_MSG_HEART}, 2).bytes()) + ask(2, {CLIENT_MSG_GIVEUP}),
    };
}

}  // namespace xq::fuzz
