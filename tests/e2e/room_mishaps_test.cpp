/*
 * Drives a client's online room against a scripted peer, so that a test can send packets which do
 * not fit the state of the table. The free functions build such packets field by field, in the
 * order in which the client reads them. The fixture takes the player from the hall to the login
 * request; a test then sends packets and checks the board, the texts or the next command that the
 * client sends. Packets are handled in the order they were sent, so a last one with a visible
 * effect, such as a draw offer, shows that those before it have been acted on.
 */
#include <gmock/gmock.h>

#include "core/native_event.h"
#include "game_support/room_player.h"
#include "online/user_info.h"
#include "screens/states.h"
#include "server_support/requests.h"
#include "support/packet_peer.h"
#include "wire/commands.h"

namespace xq::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::PacketWriter;

constexpr int PLAYER = 11;
constexpr int OPPONENT = 22;
constexpr int TABLE = 7;

// Starts a packet with a result code and an empty text, the prefix that `seating`, `gameStart` and
// `leaving` extend.
PacketWriter answer(int command, int code = 0) {
    return PacketWriter(command).writeShort(code).writeString("");
}

// Seats PLAYER as red and OPPONENT as black, both not yet active, so a `gameStart` must follow
// before anyone can play. The opponent's entry is the longer one, since it also carries a name, a
// score and more. The game type is the last field of all.
PacketWriter seating(GameType type) {
    // clang-format off
    return answer(CLIENT_MSG_COMEIN, 1).writeShort(TABLE).writeShort(STATUS_TABLE_TWO_PLAYER)
        .writeInt(PLAYER).writeShort(1).writeShort(STATUS_PLAYER_RSTART).writeShort(FLAG_RED)
        .writeInt(OPPONENT).writeShort(2).writeString("对手").writeShort(STATUS_PLAYER_RSTART).writeInt(1000)
        .writeShort(1).writeShort(FLAG_BLACK).writeString("").writeShort(SEX_MAN).writeInt(0).writeInt(0).writeInt(0)
        .writeString("").writeShort(SOURCE_ANDROID).writeString("").writeString("").writeShort(type);
    // clang-format on
}

// Makes both players active with red to move. The last two ids name red first and then black, in
// agreement with `seating`.
PacketWriter gameStart() {
    // clang-format off
    return answer(SERVER_MSG_GAME_START)
        .writeInt(PLAYER).writeShort(STATUS_PLAYER_ACTIVE).writeInt(OPPONENT).writeShort(STATUS_PLAYER_ACTIVE)
        .writeShort(TABLE).writeShort(STATUS_TABLE_ACTIVE_RED).writeShort(600).writeShort(90).writeShort(30)
        .writeInt(PLAYER).writeInt(OPPONENT);
    // clang-format on
}

// The last field says who leaves. The entries before it stay the same whoever that is, so a test
// can name either player or a stranger.
PacketWriter leaving(int uid, TableStatus status) {
    // clang-format off
    return answer(CLIENT_MSG_LEAVE).writeInt(PLAYER).writeShort(STATUS_PLAYER_ACTIVE)
        .writeShort(TABLE).writeShort(status).writeInt(OPPONENT).writeShort(STATUS_PLAYER_ACTIVE).writeInt(uid);
    // clang-format on
}

// Returns the packet it was given, so that a caller can chain on what follows the move: the
// table's status after a move, NOCHESS in a take-back.
PacketWriter& writeMove(PacketWriter& packet, const ChessMoveData& move) {
    return packet.writeShort(move.moveChess).writeShort(toInt(move.moveFrom)).writeShort(toInt(move.moveTo));
}

// Has no result code or text in front, unlike the packets built on `answer`. Both scores are 1000,
// so a test that wants to see a score arrive must set another one first.
PacketWriter gameEnd(SideFlag winner, EndType endType) {
    PacketWriter packet(SERVER_MSG_GAME_CLOSE);
    packet.writeShort(TABLE).writeShort(STATUS_TABLE_OVER);
    for (const int uid : {PLAYER, OPPONENT}) packet.writeInt(uid).writeShort(STATUS_PLAYER_OVER);
    packet.writeShort(winner);
    for (const int score : {1000, 1000}) packet.writeShort(0).writeShort(score).writeShort(1);
    return packet.writeString("").writeString("").writeShort(endType);
}

/// A room whose server says the wrong thing, or the right thing at a bad moment.
class RoomMishapsTest : public testing::Test {
protected:
    // Leaves the login request heard but unanswered, and each test decides what the server says to
    // it. The id, address and port are set before the room is pushed, and the connection is
    // awaited only after the match event.
    void SetUp() override {
        game.reachHall();
        game.run([&] {
            UserInfo& user = UserInfo::getInstance();
            user.setUid(PLAYER);
            user.setRoomDomain("127.0.0.1");
            user.setRoomPort(peer.port());
            StateMachine::getInstance().pushState(States::Room);
        });
        game.tick();
        game.run([] { NativeEvent::eventCall(ONLINE_MATCH_EVENT, 0); });
        ASSERT_TRUE(peer.accept());
        ASSERT_TRUE(hears(CLIENT_MSG_LOGIN));
    }

    // Takes one packet from the peer at each poll and drops those with another command. Calls must
    // therefore follow the order in which the client sends: a packet that was skipped cannot be
    // heard later. The short receive time lets the game run between polls.
    testing::AssertionResult hears(int command) {
        return game.waitForIo([&] {
            const std::optional<wire::Packet> packet = peer.receive(1ms);
            return packet && packet->header.command == command;
        });
    }

    // A failed ASSERT in a helper ends the helper alone; the test that called it goes on.
    void startGame(GameType type = GAME_TYPE_TEN) {
        peer.send(seating(type));
        peer.send(gameStart());
        ASSERT_TRUE(game.waitForIo([&] { return game.isPlaying(); }));
    }

    /// Returns when the room has acted on all that was sent before.
    void offerDraw() {
        peer.send(PacketWriter(CLIENT_MSG_DRAW2).writeInt(OPPONENT));
        ASSERT_TRUE(game.waitForIo([&] { return game.showsText("对手请求和棋，您是否同意？"); }));
    }

    // Declared before the game, so that it is destroyed after it and the client never outlives its
    // server.
    PacketPeer peer;
    RoomPlayer game;
};

// Does without the fixture, because `settleTime` has to be given to the game when it is
// constructed.
TEST(RoomThatDrops, IsGivenUpRatherThanTriedForEver) {
    // Here a connection must serve for an hour before it counts as a good one.
    PacketPeer peer;
    RoomPlayer game({.settleTime = 1h});
    game.reachHall();
    game.run([&] {
        UserInfo& user = UserInfo::getInstance();
        user.setRoomDomain("127.0.0.1");
        user.setRoomPort(peer.port());
        StateMachine::getInstance().pushState(States::Room);
    });
    game.tick();
    game.run([] { NativeEvent::eventCall(ONLINE_MATCH_EVENT, 0); });

    // The server lets the player in, and drops the connection at once.
    int dropped = 0;
    // The first connection gets the full patience, while a later one must come within a second.
    // The loop ends when the client stops trying, or at 20 drops, which keeps a client that never
    // gives up from blocking the test.
    for (; peer.accept(dropped == 0 ? PEER_PATIENCE : 1s) && dropped < 20; ++dropped) {
        ASSERT_TRUE(game.waitForIo([&] {
            const auto packet = peer.receive(1ms);
            return packet && packet->header.command == CLIENT_MSG_LOGIN;
        }));
        peer.send(answer(CLIENT_MSG_LOGIN));
        ASSERT_TRUE(game.waitForIo([&] {
            const auto packet = peer.receive(1ms);
            return packet && packet->header.command == CLIENT_MSG_COMEIN;
        }));
        // The client has asked to come in by now, so each round is a login that worked. It is the
        // short life of the connection that must count against it, not a failure to connect.
        peer.hangUp();
    }
    EXPECT_LT(dropped, 20) << "tried for ever";
    EXPECT_TRUE(game.waitForIo(
        [&] { return game.showsText("亲，貌似与服务器失去连接了...继续重连？(一段时间没连上就会判输哦)"); }));
}

TEST_F(RoomMishapsTest, AStartWithNobodyOppositeAsksForTheWholeTable) {
    peer.send(seating(GAME_TYPE_TEN));
    // Empties the opposite seat again, so that the start which follows names an opponent whom the
    // table no longer has.
    peer.send(leaving(OPPONENT, STATUS_TABLE_ONE_PLAYER));
    peer.send(gameStart());
    EXPECT_TRUE(hears(CLIENT_MSG_SYNCHRODATA));
    // The request just heard shows that the start has been handled, so this is not merely asked
    // too early.
    EXPECT_FALSE(game.isPlaying());
}

TEST_F(RoomMishapsTest, AMoveThatCannotBePlayedAsksForTheWholeTable) {
    startGame();
    // clang-format off
    peer.send(answer(CLIENT_MSG_MOVE).writeShort(B_KING).writeShort(0).writeShort(500)
                  .writeShort(STATUS_TABLE_ACTIVE_RED).writeInt(OPPONENT).writeShort(1));
    // clang-format on
    EXPECT_TRUE(hears(CLIENT_MSG_SYNCHRODATA));
}

TEST_F(RoomMishapsTest, AnAcceptedMoveThatTheBoardNoLongerShowsAsksForTheWholeTable) {
    startGame();
    // clang-format off
    peer.send(answer(CLIENT_MSG_MOVE).writeShort(R_KING).writeShort(5).writeShort(14)
                  .writeShort(STATUS_TABLE_ACTIVE_BLACK).writeInt(PLAYER).writeShort(1));
    // clang-format on
    EXPECT_TRUE(hears(CLIENT_MSG_SYNCHRODATA));
}

TEST_F(RoomMishapsTest, ATakeBackWithNoMoveToTakeBackAsksForTheWholeTable) {
    startGame();
    // clang-format off
    peer.send(PacketWriter(wire::Header{CLIENT_MSG_UNDOMOVE, 3}).writeShort(0).writeString("").writeShort(1)
                  .writeShort(TABLE).writeShort(STATUS_TABLE_ACTIVE_BLACK).writeInt(OPPONENT)
                  .writeShort(B_KING).writeShort(86).writeShort(77).writeShort(0)
                  .writeShort(0).writeShort(0).writeShort(0).writeShort(0));
    // clang-format on
    EXPECT_TRUE(hears(CLIENT_MSG_SYNCHRODATA));
}

TEST_F(RoomMishapsTest, AMoveThatCrossesATakeBackAsksForTheWholeTable) {
    ChessMap90 board = red_down_game90;
    const ChessMoveData own = server::requests::play(board, "h2e2");
    const ChessMoveData reply = server::requests::play(board, "h9g7");
    startGame();
    game.moveByKeys("h2e2");
    PacketWriter replied = answer(CLIENT_MSG_MOVE);
    peer.send(writeMove(replied, reply).writeShort(STATUS_TABLE_ACTIVE_RED).writeInt(OPPONENT).writeShort(1));
    // The reply must be on the board before the player can move again.
    ASSERT_TRUE(game.waitForIo([&] { return game.history().size() == 2; }));
    // The board now has h2e2, h9g7 and h0g2, while the take-back covers just the first two. Its
    // first entry, h9g7, is no longer the last move, so it cannot simply be undone.
    game.moveByKeys("h0g2");

    PacketWriter undone(wire::Header{CLIENT_MSG_UNDOMOVE, 3});
    undone.writeShort(0).writeString("").writeShort(1);
    undone.writeShort(TABLE).writeShort(STATUS_TABLE_ACTIVE_RED).writeInt(PLAYER);
    // The moves go out in the order of undoing, the latest first.
    for (const ChessMoveData& move : {reply, own}) writeMove(undone, move).writeShort(NOCHESS);
    peer.send(undone);
    EXPECT_TRUE(hears(CLIENT_MSG_SYNCHRODATA));
}

TEST_F(RoomMishapsTest, EachRefusalOfAMoveHasItsMessageAndItsRemedy) {
    startGame();
    for (const auto& [code, text] :
         {std::pair{-9, "走法会导致自己被将军,\n请重新走棋!"}, {-11, "走法长捉长将，\n请重新走棋！"}}) {
        // The same move can be played in both rounds only because the refusal before has put the
        // piece back and given the turn back to the player.
        game.moveByKeys("h2e2");
        // The move stands on the board before the server has answered, and stays there until the
        // message is confirmed.
        ASSERT_THAT(game.history(), ElementsAre("h2e2"));
        peer.send(answer(CLIENT_MSG_MOVE, code));
        game.confirm(text);
        EXPECT_THAT(game.history(), IsEmpty());
        EXPECT_TRUE(game.findNamed("down_turn"));
    }
    peer.send(answer(CLIENT_MSG_MOVE, -6));
    game.confirm("网络不佳，重新获取数据...");
    EXPECT_TRUE(hears(CLIENT_MSG_SYNCHRODATA));

    // Unlike -6, this code asks for the table at once: the request is heard while the message is
    // still unconfirmed.
    peer.send(answer(CLIENT_MSG_MOVE, -3));
    EXPECT_TRUE(hears(CLIENT_MSG_SYNCHRODATA));
    EXPECT_TRUE(game.showsText("走法不合规则，\n请重新走棋！"));
}

TEST_F(RoomMishapsTest, TheRareEndsOfAGameLeadToTheAccountAndTheNextGame) {
    struct End {
        SideFlag winner;
        EndType type;
        std::string_view bubble;
        std::string_view result;
    };
    // PLAYER is red, so FLAG_RED as the winner gives the picture of a win, FLAG_BLACK that of a
    // loss and FLAG_NONE that of a draw.
    for (const End& end :
         {End{FLAG_RED, ENDTYPE_JAM, "", "drawable/account_win_img.png"},
          End{FLAG_BLACK, ENDTYPE_UNLEGAL, "长打作负!!!", "drawable/account_lose_img.png"},
          End{FLAG_NONE, ENDTYPE_UNCHANGE, "双方不变作和!!!", "drawable/account_draw_img.png"}}) {
        startGame();
        // Puts a question on the screen that the end of the game has to take away.
        offerDraw();
        peer.send(gameEnd(end.winner, end.type));
        ASSERT_TRUE(game.waitForIo([&] { return !game.isPlaying(); }));
        EXPECT_FALSE(game.showsText("请求和棋"));
        // Where no bubble is expected, the check is that the account has not opened yet; it comes
        // only when the app's clock moves on.
        EXPECT_TRUE(end.bubble.empty() ? !game.findNamed("account_again_btn") : game.showsText(end.bubble));
        ASSERT_TRUE(game.advanceUntil([&] { return game.content("account_result_img") == end.result; }));
        game.press(Key::Ok);
        EXPECT_TRUE(hears(CLIENT_MSG_START));
    }
}

TEST_F(RoomMishapsTest, ARefusedLoginLeadsBackToTheHall) {
    peer.send(answer(CLIENT_MSG_LOGIN, -1));
    game.confirm("进入棋桌失败！请检查网络后稍候再试!");
    EXPECT_FALSE(game.isOn<Room>());
}

TEST_F(RoomMishapsTest, AServerThatHangsGetsHeartbeatsUntilThePlayerLeaves) {
    startGame();
    // This move is never answered, which makes the server look hung.
    game.moveByKeys("h2e2");
    game.advance(25s);
    EXPECT_TRUE(hears(CLIENT_MSG_HEART));
    game.press(Key::Back);
    game.confirm("中途离开游戏将损失本局积分，您确定要退出游戏?");
    EXPECT_FALSE(game.isOn<Room>());
    EXPECT_TRUE(hears(CLIENT_MSG_LEAVE));
    // The end of the game, with the new score, is awaited for a few seconds, without heartbeats.
    game.advance(5s);
    // Reads nothing more, so neither a heartbeat nor anything else followed the leave before the
    // client closed the connection.
    EXPECT_FALSE(peer.receive());
    EXPECT_FALSE(peer.isConnected());
}

TEST_F(RoomMishapsTest, TheEndOfAGameLeftHalfwayIsHeardUntilTheNextRoom) {
    startGame();
    game.press(Key::Back);
    game.confirm("中途离开游戏将损失本局积分，您确定要退出游戏?");
    EXPECT_TRUE(hears(CLIENT_MSG_LEAVE));
    // Any score other than the packet's 1000 will do; otherwise the wait below would be over
    // before the packet arrived.
    game.run([] { UserInfo::getInstance().setScore(5); });
    peer.send(gameEnd(FLAG_BLACK, ENDTYPE_LEAVE));
    ASSERT_TRUE(
        game.waitForIo([&] { return game.run([] { return UserInfo::getInstance().getScore(); }) == 1000; }));
    // Black won and PLAYER is red, so the game counts as a loss although the room had been left.
    EXPECT_EQ(game.run([] { return UserInfo::getInstance().getLosetimes(); }), 1);

    // The server has not answered the leave, and the next room needs the one room socket.
    game.run([] { StateMachine::getInstance().pushState(States::Room); });
    game.tick();
    EXPECT_TRUE(game.isOn<Room>());
    EXPECT_FALSE(peer.receive());
    EXPECT_FALSE(peer.isConnected());
}

TEST_F(RoomMishapsTest, AServerThatFallsSilentCountsAsLostAfterThreeUnansweredHeartbeats) {
    constexpr std::string_view CONNECTION_LOST =
        "亲，貌似与服务器失去连接了...继续重连？(一段时间没连上就会判输哦)";
    startGame();
    game.advance(50s);
    offerDraw();  // any packet is an answer
    // Silence counts from the last packet. Two spells of 50 seconds with an offer between them are
    // borne, but the next 50 make 100 seconds without a word, and the connection counts as lost.
    game.advance(50s);
    EXPECT_FALSE(game.showsText(CONNECTION_LOST));

    game.advance(50s);
    game.confirm(CONNECTION_LOST);
    EXPECT_TRUE(peer.accept());
    // Confirming reconnects with a relogin, not with the login that opened the first connection.
    EXPECT_TRUE(hears(CLIENT_MSG_RELOGIN));
}

TEST_F(RoomMishapsTest, TheSilenceAfterTheOwnLeavingIsNoLostConnection) {
    peer.send(seating(GAME_TYPE_TEN));
    peer.send(leaving(PLAYER, STATUS_TABLE_ONE_PLAYER));
    ASSERT_TRUE(game.waitForIo([&] { return !peer.receive(1ms) && !peer.isConnected(); }));
    // Longer than the 100 seconds of silence that count as a lost connection during a game.
    game.advance(150s);
    EXPECT_FALSE(game.showsText("失去连接"));
}

TEST_F(RoomMishapsTest, ARefusedMoveIsTakenBackEvenIfItsMessageIsReplaced) {
    startGame();
    game.moveByKeys("h2e2");
    peer.send(answer(CLIENT_MSG_MOVE, -12));
    ASSERT_TRUE(game.waitForText("走法长捉长将，\n请重新走棋！"));
    EXPECT_THAT(game.history(), ElementsAre("h2e2"));
    // The offer's message takes the place of the refusal, which nobody has confirmed. The move
    // must be undone all the same, or the board would keep a move that the server refused.
    offerDraw();
    EXPECT_THAT(game.history(), IsEmpty());
}

TEST_F(RoomMishapsTest, AStrangersLeavingAndAStrayMatchAnswerChangeNothing) {
    startGame();
    game.run([] { NativeEvent::eventCall(ONLINE_MATCH_EVENT, -1); });
    EXPECT_FALSE(game.showsText("匹配失败"));
    // 99 is the id of neither player at this table.
    peer.send(leaving(99, STATUS_TABLE_ACTIVE_RED));
    offerDraw();
    game.advance(2s);
    // The clock started at 600 seconds and the waits do not move it, so two seconds later 598
    // remain, which is 9:58. The game is thus still running.
    EXPECT_EQ(game.content("down_timeout1_text"), "9:58");
}

TEST_F(RoomMishapsTest, AServerCannotMakeItsTableAGameAgainstTheComputer) {
    startGame(GAME_TYPE_COMPUTER);
    game.moveByKeys("h2e2");
    // The move goes to the server for approval, as in any online game, whatever type the seating
    // named.
    EXPECT_TRUE(hears(CLIENT_MSG_MOVE));
}

}  // namespace
}  // namespace xq::test
