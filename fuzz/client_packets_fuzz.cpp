// Packets from the hall and the room server into the game's messages, and from those into a real board.

#include "online/hall/hall_messages.h"
#include "online/hall/hall_socket.h"
#include "online/process_factory.h"
#include "online/room/room_socket.h"
#include "online/user_info.h"
#include "support/board_stage.h"
#include "support/headless_app.h"
#include "support/moves.h"
#include "support/outside.h"
#include "support/recording.h"
#include "support/target.h"
#include "wire/commands.h"

namespace xq::fuzz {
namespace {

using wire::PacketWriter;

// The id this client plays under, which check() holds fixed whatever arrives. OPPONENT is only
// written into the moves that opponentsMove() makes up.
constexpr int PLAYER = 1;
constexpr int OPPONENT = 2;

// A step's kind is reduced modulo ACTIONS, so no kind is out of range: 8 becomes 2, a
// TABLELESS_PACKET. ACTIONS must stay last, as it is the count.
enum Action {
    HALL_PACKET,
    ROOM_PACKET,
    TABLELESS_PACKET,  ///< on the room socket, while the hall has it
    SOUND_MOVE,        ///< a choice among the moves, announced as the opponent's
    ASK_FOR_MATCH,
    WAIT,  ///< tenths of a second, up to a second
    ACTIONS
};

// Writes the fields in the order in which a move is announced: a short and a string come ahead of
// the piece and its two points, and the table's status, the mover's id and a time follow. A field
// out of place would shift all those behind it.
PacketWriter opponentsMove(const ChessMoveData& move) {
    PacketWriter packet(CLIENT_MSG_MOVE);
    packet.writeShort(0).writeString("");
    packet.writeShort(move.moveChess).writeShort(toInt(move.moveFrom)).writeShort(toInt(move.moveTo));
    return packet.writeShort(STATUS_TABLE_TWO_PLAYER).writeInt(OPPONENT).writeShort(5);
}

/// Hands on to the board whatever the messages hand on, which is numbers that nobody has checked.
class Client final : public BoardStage, public RoomSocketOwner {
public:
    // The player has an id before any packet can arrive, since check() compares with it after the
    // first step. The handler is attached before the room socket opens, so nothing can come in
    // unheard.
    Client() : BoardStage(GAME_TYPE_TEN) {
        me().setUid(PLAYER);
        m_socket.setOnEvent({this, &Client::onSocketEvent});
        m_socket.open("room", 1);
        HallSocket::open();
    }

    // WAIT has no case here, because run() moves the clock on itself before it calls this.
    void perform(const Step& step) {
        // Set ahead of the sending, and anew for each step, because onSocketEvent() chooses the
        // receiver by it.
        m_tableless = step.kind % ACTIONS == TABLELESS_PACKET;
        switch (step.kind % ACTIONS) {
            case HALL_PACKET: Outside::sendFromHall(packetOf(step)); break;
            case ROOM_PACKET:
            case TABLELESS_PACKET: Outside::sendFromRoom(packetOf(step)); break;
            case SOUND_MOVE: announceMove(step.byte(0)); break;
            case ASK_FOR_MATCH: processer<HallQuickStartProc>().doRequest(); break;
        }
    }

    // Runs after every step, so a broken rule is found at the step that broke it. The result is
    // gathered with |=, so an input still counts as understood when its game has ended by the last
    // step.
    void check(bool& understood) {
        checkBoard();
        require(me().getUid() == PLAYER, "no packet changes who the player is");
        show(me());
        if (m_opponent) show(*m_opponent);
        understood |= board().isRunning() || me().getRoomPort() != 0;
    }

private:
    static UserInfo& me() { return UserInfo::getInstance(); }
    // Any flag other than FLAG_BLACK counts as red, so the board gets a side even before a packet
    // has assigned one.
    static Side mySide() { return me().getFlag() == FLAG_BLACK ? SIDE_BLACK : SIDE_RED; }

    // Reads the texts that a player's card is made of. None may be empty, even when the packet
    // left a field blank or no packet has filled it.
    static void show(const User& user) {
        for (const std::string& text :
             {user.getName(), user.getRate(), user.getGrade(), user.getPoint(), user.getRank(),
              user.getTimeout1(), user.getTimeout2(), user.getIconFile()}) {
            require(!text.empty(), "a player's card has no blanks");
        }
    }

    // Random bytes seldom make a legal move, so this one is picked from the board's own position.
    // It is encoded and decoded again, to arrive by the same way as the room's other packets. The
    // packet names NOCHESS as its piece, so the game has to go by the points. Without a move to
    // pick, nothing is sent.
    void announceMove(int choice) {
        const std::optional<PackedMove> mv = pickMove(board().position(), choice);
        if (!mv) return;
        const PacketWriter packet = opponentsMove(mv2ChessMove(*mv, NOCHESS));
        Outside::sendFromRoom(wire::decode(packet.bytes()).packet);
    }

    // Only a received packet is handed on. Which function reads it depends on the step that is
    // being performed, not on the packet.
    void onSocketEvent(SocketEvent event, PacketId packet) {
        if (event != kSocketRecvPacket) return;
        m_tableless ? receiveTablelessPacket(*this, packet) : receiveRoomPacket(*this, packet);
    }

    // Runs a change that came from the server and holds the board to its answer. True must mean
    // that the map differs from the copy taken before, and false that it is the same, so a refused
    // move may not leave half its work behind.
    template <class Change>
    void changeBoard(Change change) {
        const ChessMap90 before = board().game().to_chess_map();
        const bool applied = change();
        require(applied == (board().game().to_chess_map() != before),
                "the board says whether it has changed");
    }

    void resPonseMove(const ChessMoveData& move) override {
        changeBoard([&] { return board().severMove(move); });
    }
    void resPonseUndoMove(const ChessMoveData& move) override {
        changeBoard([&] { return board().severUndoMove(move); });
    }
    // The side to move is not among the arguments. It comes from the status that setStatus()
    // stored last, so a snapshot is read rightly only if its status was set before.
    void synchroData(const ChessMap90& map, const LastMove& last) override {
        board().synchroBoard(map, mySide(), m_status == statusToMove(FLAG_RED));
        board().setMovePath(last.moveFrom, last.moveTo);
    }
    void startGame() override { board().newgame(mySide()); }
    void gameClose(SideFlag, EndType) override { board().gameClose(); }
    // After this getUpUser() returns null, and check() shows no card for the opponent until
    // upComeIn() brings another.
    void userLeave(int) override {
        m_opponent.reset();
        board().dismissChess();
    }

    Socket& getRoomSocket() override { return m_socket; }
    int getTid() const override { return m_tid; }
    void setTid(int table) override { m_tid = table; }
    TimeControl getTimeControl() const override { return m_time; }
    void setTimeControl(const TimeControl& control) override { m_time = control; }
    void setStatus(TableStatus status) override { m_status = status; }
    // Points into m_opponent, so the pointer holds only until userLeave() empties it.
    User* getUpUser() override { return m_opponent ? &*m_opponent : nullptr; }
    void upComeIn(User opponent) override { m_opponent = std::move(opponent); }

    // The rest only concerns dialogs, chat and buttons. It changes nothing that check() looks at,
    // so it is left empty.
    void setGameType(GameType) override {}
    void downComeIn(const User&) override {}
    void setStartReadyVisible() override {}
    void loginFail(std::string_view) override {}
    void resPonseUnLegalMove(int) override {}
    void responseDraw() override {}
    void undoResponse() override {}
    void showUpChat(int, std::string_view) override {}
    void clearDialog() override {}
    void showTimeSetDialog() override {}
    void showTimePickDialog(const TimeControl&) override {}
    void showLoadingDialog(std::string_view) override {}
    void dismissLoadingDialog() override {}

    Socket m_socket{Socket::ROOM};
    bool m_tableless = false;
    int m_tid = 0;
    TimeControl m_time;
    // Initialised by the braces, so a snapshot that comes before any status still compares a
    // defined value.
    TableStatus m_status{};
    std::optional<User> m_opponent;
};

}  // namespace

bool run(std::string_view input) {
    HeadlessApp app;
    bool understood = false;
    for (const Step& step : readSteps(input)) {
        // The remainder keeps the wait between 0 and 10 tenths: a byte of 10 waits a full second
        // and 11 does not wait. The clock moves outside app.call(), before the step itself, which
        // does nothing more for a WAIT.
        if (step.kind % ACTIONS == WAIT) app.advance(step.byte(0) % 11 * 100ms);
        app.call(&Client::perform, step);
        app.call(&Client::check, understood);
    }
    return understood;
}

// The seeds are what a real server said, recorded and cut into steps. The first asks for a match
// and then hears the hall, with the packets of giving up sent while there is no table. The others
// replay one game each, add a legal move by the opponent and wait a second.
std::vector<std::string> seeds() {
    const Recording heard = recordServer();
    std::vector<std::string> scripts{step(ASK_FOR_MATCH) + scriptOf(HALL_PACKET, heard.hall) +
                                     scriptOf(TABLELESS_PACKET, heard.givingUp)};
    for (const std::vector<wire::Packet>& game : heard.games) {
        scripts.push_back(scriptOf(ROOM_PACKET, game) + step(SOUND_MOVE, "a") + step(WAIT, bytes({10})));
    }
    return scripts;
}

}  // namespace xq::fuzz
