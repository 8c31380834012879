/*
 * Plays games between the client under test and a bot through a test server, and takes the player,
 * the bot, a connection or the server away in the middle. The client and the server have separate
 * clocks: game->advance() moves panels and notices, server->advance() moves away limits and game
 * clocks. After a reconnection the client builds its board from the server's snapshot, and most
 * tests wait for that with isSetUpAgain() before they play on. launch() stands for a restart of
 * the client.
 */
#include "e2e/table_test.h"
#include "screens/hall/hall.h"

namespace xq::test {
namespace {

constexpr std::string_view AWAY = "对手暂时离开，请稍候...";
constexpr std::string_view CUT_OFF = "对手网络不佳，请稍候...";
constexpr std::string_view UNFINISHED = "系统检测到你有未完成的棋局，是否继续?";

/// Games in which a player, a connection or the server is gone for a while, or for good.
class AbsenceTest : public TableTest {
protected:
    void botGoesToBackground(bool away) {
        // The last value tells the direction: 2 for going away, 0 for coming back.
        bot.room().send(server::requests::shorts({CLIENT_MSG_HOMEPRESS}, bot.id(), {0, away ? 2 : 0}));
    }

    /// The seconds that the server says it waits for whoever has pressed HOME.
    int secondsToldToBot() {
        const wire::Packet packet = bot.room().waitFor(CLIENT_MSG_HOMEPRESS);
        wire::PacketReader fields(packet.body);
        // The seconds are the fourth field, and the reader can reach them only by reading the
        // three before it. After a return the value is negative.
        fields.readShort();
        fields.readString();
        fields.readShort();
        return fields.readShort().value();
    }

    /// The game hears of it when it next runs.
    void cutConnection() {
        server->cutRoomConnection(user().getUid());
        // The warning to the bot shows that the server has noticed the cut. A move that the bot
        // makes after this is therefore one that the client misses.
        bot.room().waitFor(SERVER_MSG_WARING);
    }

    /// A board that is set up from the server's snapshot has no history.
    testing::AssertionResult isSetUpAgain() {
        // An empty history tells the new board from the old one only if a move was made before the
        // drop. Without one, this would hold at once in the game that is about to be replaced.
        return game->waitForIo([&] { return game->isPlaying() && game->history().empty(); });
    }

    /// Gives up before the panel's 90 seconds have run out.
    testing::AssertionResult panelLeaves() {
        return game->waitFor([&] { return !game->showsText("请稍候..."); });
    }
};

INSTANTIATE_TEST_SUITE_P(Platforms, AbsenceTest, bothPlatforms(), platformName);

TEST_P(AbsenceTest, TheBackgroundIsToldToTheOpponentOnly) {
    startGame();
    game->engine().pause();
    EXPECT_EQ(secondsToldToBot(), 90);
    // Moves still pass both ways while the client is paused, and its own absence puts up no panel
    // on its side.
    exchange("h2e2", "h9g7");
    EXPECT_FALSE(game->showsText(AWAY));
    game->engine().resume();
    EXPECT_LT(secondsToldToBot(), 0);

    botGoesToBackground(true);
    ASSERT_TRUE(game->waitForText(AWAY));
    game->advance(2500ms);
    // Two full seconds of the 90 have passed after 2.5, which leaves 88, or 1:28.
    EXPECT_TRUE(game->showsText("01:28"));
    botGoesToBackground(false);
    EXPECT_TRUE(panelLeaves());
}

TEST_P(AbsenceTest, ADroppedOpponentComesBackOrLoses) {
    startGame();
    bot.vanish();
    ASSERT_TRUE(game->waitForText(CUT_OFF));
    bot.sitDown();
    ASSERT_TRUE(panelLeaves());
    exchange("h2e2", "h9g7");

    bot.vanish();
    ASSERT_TRUE(game->waitForText(CUT_OFF));
    // The server's clock has to move here, because it is the server that decides when the absent
    // bot has lost.
    server->advance(server::AWAY_LIMIT);
    ASSERT_TRUE(game->waitForIo([&] { return !game->findNamed("up_user_icon"); }));
    EXPECT_EQ(game->content("account_result_img"), "drawable/account_win_img.png");
    game->advance(1s);
    EXPECT_FALSE(game->showsText(CUT_OFF));
    EXPECT_TRUE(game->pointsAt("account_again_btn"));
}

TEST_P(AbsenceTest, AfterADropTheGameGoesOnWithWhatWasMissed) {
    startGame();
    const PieceId horse = game->shownOn("h9");
    game->moveByKeys("h2e2");
    // The bot must have the move before the cut, or the drop could swallow it.
    bot.awaitMove();
    cutConnection();
    bot.move("h9g7");
    ASSERT_TRUE(isSetUpAgain());
    // The piece has the same id as before the drop, so the snapshot restores which horse it is and
    // not just its kind.
    EXPECT_EQ(game->shownOn("g7"), horse);
    EXPECT_TRUE(game->findNamed("down_turn"));
    exchange("h0g2", "i9h9");
}

TEST_P(AbsenceTest, AMoveFromBeforeTheDropCanBeTakenBack) {
    startGame();
    const PieceId horse = game->shownOn("h9");
    exchange("h2e2", "h9g7");
    cutConnection();
    ASSERT_TRUE(isSetUpAgain());

    // The bot takes back its own h9g7. The client has no history from before the snapshot, yet the
    // horse has to return to h9 and the turn to the bot.
    bot.request({CLIENT_MSG_UNDOMOVE, 1});
    game->confirm("bot请求悔棋，您是否同意？");
    ASSERT_TRUE(game->waitForIo([&] { return game->shownOn("h9") == horse; }));
    EXPECT_TRUE(game->findNamed("up_turn"));
    bot.move("b9c7");
    ASSERT_TRUE(game->waitForIo([&] { return game->shownOn("c7") != NOCHESS; }));
    EXPECT_TRUE(game->findNamed("down_turn"));
}

TEST_P(AbsenceTest, AMoveThatCrossesAnAgreedTakeBackLeavesTheBoardAsTheServerHasIt) {
    startGame();
    game->moveByKeys("h2e2");
    ASSERT_TRUE(shows("up_turn"));
    game->tapNamed("room_menu_undo");
    bot.room().waitFor(CLIENT_MSG_UNDOMOVE);
    bot.move("h9g7");
    ASSERT_TRUE(shows("down_turn"));

    // Within one entry, so that the game cannot hear of the take-back before it moves.
    const Point from = game->screenPos("b0");
    const Point to = game->screenPos("c2");
    game->run([&] {
        bot.request({CLIENT_MSG_UNDOMOVE, 2}, {1});
        // Once the bot hears of the take-back, the server has carried it out, while the client
        // still shows h2e2 and h9g7 as played. The touches then send b0c2 from that older
        // position. The server accepts it on the shortened game, so the snapshot has the horse on
        // c2 and no cannon on e2.
        bot.room().waitFor(CLIENT_MSG_UNDOMOVE);
        for (const Point point : {from, to}) {
            game->engine().touch(kFingerDown, point);
            game->engine().touch(kFingerUp, point);
        }
    });
    bot.awaitMove();
    ASSERT_TRUE(isSetUpAgain());
    EXPECT_EQ(game->shownOn("e2"), NOCHESS);
    EXPECT_NE(game->shownOn("c2"), NOCHESS);
}

TEST_P(AbsenceTest, TheConnectionBoxReplacesAQuestionAndLeadsBackToTheGame) {
    startGame();
    exchange("h2e2", "h9g7");
    game->press(Key::Back);
    loseConnection();
    EXPECT_FALSE(game->showsText(LEAVE_GAME));
    // Back does not close the connection box; the pointer rests on its cancel button.
    game->press(Key::Back);
    EXPECT_TRUE(game->pointsAt("chioce_cancel_btn"));

    game->confirm(CONNECTION_LOST);
    ASSERT_TRUE(isSetUpAgain());
    EXPECT_TRUE(game->focus());
    exchange("h0g2", "i9h9");
}

TEST_P(AbsenceTest, TheAwayPanelIsUpToDateAfterTheReturn) {
    startGame();
    bot.vanish();
    ASSERT_TRUE(game->waitForText(CUT_OFF));
    loseConnection();
    server->advance(80s);
    game->confirm(CONNECTION_LOST);
    // The client's own panel stood still while the server counted 80 of the 90 seconds, so the 10
    // left can come only from the server.
    ASSERT_TRUE(game->waitForText("00:10"));

    // The move gives the board a history, which isSetUpAgain() needs to tell the restored board
    // from this one.
    game->moveByKeys("h2e2");
    ASSERT_TRUE(shows("up_turn"));
    loseConnection();
    bot.sitDown();
    game->confirm(CONNECTION_LOST);
    ASSERT_TRUE(isSetUpAgain());
    game->advance(1s);
    EXPECT_FALSE(game->showsText(CUT_OFF));
}

TEST_P(AbsenceTest, AGameThatEndedMeanwhileLeadsBackToTheHall) {
    startGame();
    game->chooseInRoom("room_menu_chat");
    loseConnection();
    // The away time starts when the server notices the drop. If its clock moved before that, the
    // limit would not have run out.
    bot.room().waitFor(SERVER_MSG_WARING);
    server->advance(server::AWAY_LIMIT);
    game->confirm(CONNECTION_LOST);
    game->confirm("棋局已经结束,进入棋桌失败！");
    EXPECT_TRUE(game->isOn<Hall>());
    EXPECT_FALSE(game->engine().textInput());
    sitDown();
}

TEST_P(AbsenceTest, AGameLeftWithoutAConnectionIsFoundAgainByTheNextMatch) {
    startGame();
    exchange("h2e2", "h9g7");
    loseConnection();
    game->decline(CONNECTION_LOST);
    game->choose("hall_quick_start_btn");
    ASSERT_TRUE(isSetUpAgain());
    exchange("h0g2", "i9h9");
}

TEST_P(AbsenceTest, ADropWhileWaitingKeepsTheSeat) {
    sitDown();
    loseConnection();
    game->confirm(CONNECTION_LOST);
    bot.sitDown();
    ASSERT_TRUE(game->waitForIo([&] { return game->isPlaying(); }));
}

TEST_P(AbsenceTest, ADeadServerEndsInTheConnectionBoxAndThenInTheHall) {
    startGame();
    // With the server gone, confirming the box fails to reconnect and brings the same box back;
    // declining is the way out.
    server.reset();
    ASSERT_TRUE(reads(CONNECTION_LOST));
    EXPECT_TRUE(game->showsText("亲，您的网络有点不稳定哦！"));
    game->confirm(CONNECTION_LOST);
    game->decline(CONNECTION_LOST);
    EXPECT_TRUE(game->isOn<Hall>());
}

TEST_P(AbsenceTest, AfterARestartBlackContinuesByRemoteWithTheClocksAsTheyStand) {
    // The bot sits down first and gets red, which leaves black to the player.
    bot.sitDown();
    game->choose("hall_quick_start_btn");
    ASSERT_TRUE(game->waitForIo([&] { return game->isPlaying(); }));
    bot.awaitStart();
    // The 20 seconds are charged to the bot, who is to move, so its clock stands at 9:40 after the
    // restart. The cannon then jumps from h2 over h7 and takes the horse on h9, and the exchange
    // at the end lets the rook take that cannon.
    server->advance(20s);
    bot.move("h2h9");

    launch();
    game->confirm(UNFINISHED);
    ASSERT_TRUE(isSetUpAgain());
    EXPECT_LT(game->screenPos("e0").y, game->screenPos("e9").y);
    EXPECT_EQ(game->content("up_user_name"), "bot");
    EXPECT_EQ(game->content("up_timeout1_text"), "9:40");
    EXPECT_EQ(game->content("up_chess4_pc"), "drawable/bhorse_dead.png");
    EXPECT_FALSE(game->findNamed("down_user_start_btn"));
    EXPECT_TRUE(game->focus());
    exchange("i9h9", "b0c2");
}

TEST_P(AbsenceTest, AfterGivingUpAQuickStartGoesWhereSomeoneWaits) {
    startGame();
    launch();
    game->decline(UNFINISHED);
    // The quick start would lead back to the old table as long as the server has the user seated
    // there.
    ASSERT_TRUE(game->waitForIo([&] { return user().getTid() == 0; }));
    bot.sitDown(GAME_TYPE_TWENTY);
    game->choose("hall_quick_start_btn");
    ASSERT_TRUE(game->waitForIo([&] { return game->isPlaying(); }));
    EXPECT_EQ(game->content("down_timeout1_text"), "20:00");
}

TEST_P(AbsenceTest, ContinuingAGameThatHasEndedSinceTheQuestionCanBeLeft) {
    startGame();
    launch();
    bot.room().waitFor(SERVER_MSG_WARING);
    server->advance(server::AWAY_LIMIT);
    game->confirm(UNFINISHED);
    game->confirm("棋局已经结束,进入棋桌失败！");
    sitDown();
}

}  // namespace
}  // namespace xq::test
