/*
 * Leaves a room at awkward moments and checks that nothing of it lives on in the choice of rooms.
 * The LeavingTest constructor records the pictures and the number of animations there before a
 * room is entered, and expectNothingLeft() compares with them afterwards, so a test has to end its
 * stay before calling it. The other two suites use the plain TableTest: one refuses to leave and
 * follows the pointer, the other goes from a computer game to an online one and back.
 */
#include "e2e/table_test.h"
#include "screens/console.h"
#include "screens/online.h"

namespace xq::test {
namespace {

// Spent before the record is taken, so that passing effects have ended, and again after leaving,
// so that a timer left running would go off while the test still looks.
constexpr auto LONGEST_COUNTDOWN = 95s;

/// The ways out of a room, and what they leave behind.
class LeavingTest : public TableTest {
protected:
    // A constructor cannot hold ASSERT macros, which return from the function, hence EXPECT.
    LeavingTest() {
        game->choose("hall_online_btn");
        EXPECT_TRUE(reads("人在线"));
        game->advance(LONGEST_COUNTDOWN);
        m_before = game->pictures();
        m_anims = game->engine().scene().counts().anims;
    }

    // The question opens with the pointer on cancel, as StayingTest checks for a game, so Right
    // comes before Ok. A failed ASSERT ends this helper but not the test that called it.
    void leave(std::string_view question) {
        game->press(Key::Back);
        ASSERT_TRUE(game->showsText(question));
        game->press({Key::Right, Key::Ok});
    }

    /// The choice of rooms is as it was, and stays so for longer than anything in a room counts.
    void expectNothingLeft(std::string_view entrance) {
        ASSERT_TRUE(game->isOn<Online>());
        EXPECT_FALSE(game->engine().textInput());
        // Drops the sounds made by leaving, so that the check below hears just what came during
        // the countdown.
        game->takeSounds();
        game->advance(LONGEST_COUNTDOWN);
        EXPECT_THAT(game->takeSounds(), testing::IsEmpty());
        EXPECT_TRUE(game->pointsAt(entrance));
        // The order may differ, but a picture drawn twice has to be drawn twice again.
        EXPECT_THAT(game->pictures(), testing::UnorderedElementsAreArray(m_before));
        EXPECT_EQ(game->engine().scene().counts().anims, m_anims);
        // Moving away shows that the keys reach this screen and are not held by something unseen.
        game->press(Key::Right);
        EXPECT_FALSE(game->pointsAt(entrance));
    }

private:
    std::vector<std::string> m_before;
    int m_anims = 0;
};

INSTANTIATE_TEST_SUITE_P(Platforms, LeavingTest, bothPlatforms(), platformName);

constexpr std::string_view FREE = "online_primary_btn";
constexpr std::string_view TEN = "online_middle_btn";

TEST_P(LeavingTest, AloneAtATable) {
    sitDown(TEN);
    game->press(Key::Back);
    // A refused question has to leave the table usable, since the same question is then called up
    // by touch through the menu.
    game->decline(LEAVE_TABLE);
    game->tapNamed("room_menu_leave");
    game->confirm(LEAVE_TABLE);
    expectNothingLeft(TEN);
}

TEST_P(LeavingTest, WhileTheOpponentSetsTheTime) {
    // The bot sits down first, so the player waits while it sets the time. In the next test the
    // order is reversed and the player gets the button for setting it.
    bot.sitDown(GAME_TYPE_FREE);
    game->choose(FREE);
    ASSERT_TRUE(reads("等待对手设置时间..."));
    leave(LEAVE_TABLE);
    bot.room().waitFor(CLIENT_MSG_LEAVE);
    expectNothingLeft(FREE);
}

TEST_P(LeavingTest, CutOffWhileSettingTheTime) {
    sitDown(FREE);
    bot.sitDown(GAME_TYPE_FREE);
    ASSERT_TRUE(shows("time_set_sure_btn"));
    loseConnection();
    // Refusing here leads straight to the choice of rooms, without the question about leaving.
    game->decline(CONNECTION_LOST);
    expectNothingLeft(FREE);
}

TEST_P(LeavingTest, AfterTheOpponentWhoLeftWhileALineWasBeingWritten) {
    sitDown(TEN);
    meetBot();
    game->chooseInRoom("room_menu_chat");
    game->press(Key::Ok);
    ASSERT_TRUE(game->engine().textInput());
    bot.request({CLIENT_MSG_LEAVE});
    // The vanished icon of the opponent tells that the leave has arrived. The text input has to
    // close with it, though the player pressed nothing.
    ASSERT_TRUE(game->waitForIo([&] { return !game->findNamed("up_user_icon"); }));
    EXPECT_FALSE(game->engine().textInput());
    // This Back does not ask about leaving yet; leave() presses another for that.
    game->press(Key::Back);
    leave(LEAVE_TABLE);
    expectNothingLeft(TEN);
}

TEST_P(LeavingTest, InAGameWithABubbleAndTheAwayPanel) {
    sitDown(TEN);
    meetBot();
    bot.room().send(server::requests::shorts({CLIENT_MSG_HOMEPRESS}, bot.id(), {0, 2}));
    ASSERT_TRUE(game->waitForText("对手暂时离开"));
    game->advance(400ms);
    bot.room().send(server::requests::chat(bot.id(), "再见"));
    ASSERT_TRUE(reads("再见"));
    leave(LEAVE_GAME);
    // Leaving a running game reaches the opponent as its close, whereas leaving a table without a
    // game reaches it as CLIENT_MSG_LEAVE.
    bot.room().waitFor(SERVER_MSG_GAME_CLOSE);
    expectNothingLeft(TEN);
}

TEST_P(LeavingTest, InAGameWhoseLossTheChoiceOfRoomsThenShows) {
    sitDown(TEN);
    meetBot();
    leave(LEAVE_GAME);
    ASSERT_TRUE(game->isOn<Online>());
    EXPECT_TRUE(reads("积分:990"));
    EXPECT_EQ(user().getLosetimes(), 1);
    expectNothingLeft(TEN);

    // Sitting down again must not take the loss off a second time: the score stays 990.
    sitDown(TEN);
    EXPECT_EQ(user().getScore(), 990);
}

TEST_P(LeavingTest, BeforeTheAccountOfAGameThatHasJustEnded) {
    sitDown(TEN);
    meetBot();
    // The time passes at the server, which ends the game. The player leaves between that end and
    // the account, so the question has to be the one for a table, not for a game.
    server->advance(91s);
    ASSERT_TRUE(game->waitForIo([&] { return !game->isPlaying(); }));
    ASSERT_FALSE(game->findNamed("account_again_btn"));
    leave(LEAVE_TABLE);
    bot.room().waitFor(CLIENT_MSG_LEAVE);
    expectNothingLeft(TEN);
}

TEST_P(LeavingTest, UnderTheMessageOfAMatchThatGotNoAnswer) {
    // With the hall socket abandoned the match request gets no answer, and time has to be advanced
    // until the game gives up on it.
    game->engine().services().hallSocket().abandon();
    game->choose(TEN);
    ASSERT_TRUE(game->advanceUntil([&] { return game->showsText("匹配棋局失败"); }));
    leave(LEAVE_TABLE);
    expectNothingLeft(TEN);
}

using StayingTest = TableTest;
// TEST_P names the suite after the alias, while the fixture stays TableTest. These tests therefore
// start without the LeavingTest constructor and its walk to the choice of rooms.
INSTANTIATE_TEST_SUITE_P(Platforms, StayingTest, bothPlatforms(), platformName);

TEST_P(StayingTest, ThePointerGoesBackWhereTheWishToLeaveCameFrom) {
    startGame();
    game->press(Key::Up);
    const std::optional<Point> onTheBoard = game->focus();
    ASSERT_TRUE(onTheBoard);
    // The question can be refused by a second Back or by its cancel button, and both have to
    // restore the exact point, not just some place on the board.
    for (const bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "Back" : "取消");
        game->advance(2s);  // past the guard against a held Back
        game->press(Key::Back);
        ASSERT_TRUE(game->showsText(LEAVE_GAME));
        EXPECT_TRUE(game->pointsAt("chioce_cancel_btn"));
        if (byBack) {
            game->advance(2s);
            game->press(Key::Back);
        } else {
            game->decline(LEAVE_GAME);
        }
        EXPECT_FALSE(game->showsText(LEAVE_GAME));
        EXPECT_EQ(game->focus(), onTheBoard);
    }
    game->tapNamed("room_menu_leave");
    game->decline(LEAVE_GAME);
    EXPECT_TRUE(game->pointsAt("room_menu_leave")) << "a touch on it put the pointer there";
}

TEST_P(StayingTest, ThePointerGoesBackToTheBoardWhenTheMenuOfAComputerGameCloses) {
    game->choose("hall_console_btn");
    game->choose("console_level_0");
    game->press(Key::Up);
    const std::optional<Point> onTheBoard = game->focus();
    // The same guard against a held Back applies here, so time passes before each press.
    game->advance(2s);
    game->press(Key::Back);
    ASSERT_TRUE(shows("console_online_close_btn"));
    game->advance(2s);
    game->press(Key::Back);
    EXPECT_FALSE(game->findNamed("console_online_close_btn"));
    EXPECT_EQ(game->focus(), onTheBoard);
}

using GoingOnlineTest = TableTest;
INSTANTIATE_TEST_SUITE_P(Platforms, GoingOnlineTest, bothPlatforms(), platformName);

TEST_P(GoingOnlineTest, FromAComputerGameWhichIsKeptForLater) {
    game->choose("hall_console_btn");
    game->choose("console_level_0");
    game->moveByKeys("b2e2");
    ASSERT_FALSE(game->offers("room_menu_chat"));
    // Back opens the menu of the computer game, and Ok takes the entry under the pointer, which
    // leads to an online table.
    game->press({Key::Back, Key::Ok});
    ASSERT_TRUE(shows("down_user_ready_img"));
    EXPECT_FALSE(game->findNamed("up_user_icon"));

    meetBot();
    // Long enough for a late answer of the computer to show up in the history. It also dates the
    // clock: ten minutes less these three seconds make 9:57.
    game->advance(3s);
    EXPECT_THAT(game->history(), testing::IsEmpty()) << "neither the saved game nor the computer's answer";
    EXPECT_EQ(game->content("down_timeout1_text"), "9:57");
    exchange("h2e2", "h9g7");

    game->chooseInRoom("room_menu_chat");
    game->press(Key::Ok);
    game->submitText("你好");
    game->choose("chat_send_btn");
    EXPECT_THAT(bot.room().waitFor(CLIENT_MSG_CHAT).body, testing::HasSubstr("你好"));

    game->press(Key::Back);
    game->confirm(LEAVE_GAME);
    // The room was entered from a computer game, so leaving it leads to Console and not to Online.
    ASSERT_TRUE(game->isOn<Console>());
    game->confirm("有未完成棋局，是否继续?");
    // Just the move made before going online comes back; h2e2 and h9g7 belong to the other game.
    EXPECT_THAT(game->history(), testing::ElementsAre("b2e2"));
}

}  // namespace
}  // namespace xq::test
