/*
 * Plays two clients against each other through one test server, from taking seats to the final
 * account. A client's own time and the server's time are advanced separately, so a test can tell
 * which of them decided something. Since messages need time to travel, the helpers wait on one
 * player for the effect of what the other did. A check made without such a wait concerns something
 * already settled on that side.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/sound_manager.h"
#include "game_support/online_player.h"
#include "server_support/test_server.h"

namespace xq::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Shown to the opponent, who answers by agree or refuse; the asker sees a separate notice if the
// answer is no.
constexpr std::string_view ASKS_UNDO = "请求悔棋，您是否同意？";
constexpr std::string_view ASKS_DRAW = "请求和棋，您是否同意？";
constexpr std::string_view UNDO_REFUSED = "对方不同意您的悔棋请求";

/// Two whole games at a table of the real server. The parameter is red's platform and input; black has the
/// other of each. No clock moves unless a test moves it.
class OnlineGameTest : public testing::TestWithParam<PlatformAndInput> {
protected:
    /// An empty `room` is the hall's quick start.
    static void enter(OnlinePlayer& player, std::string_view room) {
        player.reachHall();
        player.use(room.empty() ? "hall_quick_start_btn" : "hall_online_btn");
        if (!room.empty()) player.use(room);
        // Whoever sits down first shows the ready sign, while the second may find the game already
        // begun. Either one means that the player is seated.
        player.await([&] { return player.isPlaying() || player.findNamed("down_user_ready_img"); });
    }

    // Red sits down first and is waited for. The tests rely on this order for the colours, and for
    // who sets the time in the free room.
    void meet(std::string_view room) {
        enter(red, room);
        enter(black, room);
    }

    void awaitStart() {
        for (OnlinePlayer* player : {&red, &black}) player->await([&] { return player->isPlaying(); });
    }

    void startGame() {
        meet("online_middle_btn");
        awaitStart();
    }

    /// Returns when the mover has the server's answer and the other the move.
    static void play(OnlinePlayer& mover, OnlinePlayer& other, std::string_view move) {
        mover.move(move);
        // The turn mark at the player's own seat goes out once the move has been accepted.
        mover.await([&] { return !mover.findNamed("down_turn"); });
        other.await([&] { return other.history() == mover.history(); });
        // Equal histories would also be found if neither held the move, so the move itself is
        // looked for.
        ASSERT_THAT(other.history(), Contains(move));
    }
    void redPlays(std::string_view move) { play(red, black, move); }
    void blackPlays(std::string_view move) { play(black, red, move); }

    static void offerDraw(OnlinePlayer& player) {
        player.use("room_menu_draw");
        player.agree("您是否要求和？");
    }

    // Waits in two steps: first for the end of the game, which comes from the server, then for the
    // account, which appears only after the player's own clock has moved through the closing
    // effect. In these tests a win turns 1000 into 1010, a loss makes it 990 and a draw leaves it.
    static void expectAccount(OnlinePlayer& player, std::string_view result, std::string_view score) {
        player.await([&] { return !player.isPlaying(); });
        ASSERT_TRUE(player.advanceUntil([&] { return player.findNamed("account_again_btn").has_value(); }));
        EXPECT_EQ(player.content("account_result_img"), fmt::format("drawable/account_{}_img.png", result));
        EXPECT_EQ(player.content("account_user_score"), fmt::format("积分：{}", score));
        EXPECT_FALSE(player.findNamed("down_timeout1_text") || player.findNamed("down_turn"));
        for (const auto* button : {"room_menu_undo", "room_menu_draw", "room_menu_surrender"})
            EXPECT_FALSE(player.offers(button)) << button;
    }

    // Joins both clocks of a seat, as in "10:00 1:30". The seat "down" is the player's own and
    // "up" the opponent's.
    static std::string clocks(OnlinePlayer& player, std::string_view seat) {
        return player.content(fmt::format("{}_timeout1_text", seat)) + " " +
               player.content(fmt::format("{}_timeout2_text", seat));
    }

    // The order of these members matters: both players are built from the platform, the input and
    // the server above them. If red is on Android with keys, black is on Windows with touch.
    const std::string_view platform = std::get<0>(GetParam());
    const Input input = std::get<1>(GetParam());
    server::TestServer server;
    OnlinePlayer red{{.platform = platform, .apiHost = server.apiHost()}, input};
    OnlinePlayer black{{.platform = platform == kPlatformAndroid ? kPlatformWin32 : kPlatformAndroid,
                        .apiHost = server.apiHost()},
                       input == Input::Keys ? Input::Touch : Input::Keys};
};

INSTANTIATE_TEST_SUITE_P(Players, OnlineGameTest, platformsAndInputs(), platformAndInputName);

TEST_P(OnlineGameTest, AQuickStartJoinsTheTwentyMinuteTableAndTheServerCallsTheTime) {
    enter(red, "online_expert_btn");
    enter(black, "");
    awaitStart();
    EXPECT_THAT(clocks(black, "down"), testing::StartsWith("20:00 "));

    // Three seconds on red's own clock show as 19:57, while black's clock stands still because it
    // is red's turn.
    red.advance(3s);
    EXPECT_THAT(clocks(red, "down"), testing::StartsWith("19:57 "));
    EXPECT_THAT(clocks(red, "up"), testing::StartsWith("20:00 "));
    server.advance(20s);
    redPlays("h2e2");
    red.advance(1s);
    // The server counted 20 seconds for the move and its figure replaces red's own, giving 19:40
    // and not 19:37. Black's clock is now running and has lost the one second just advanced.
    EXPECT_THAT(clocks(red, "down"), testing::StartsWith("19:40 "));
    EXPECT_THAT(clocks(red, "up"), testing::StartsWith("19:59 "));

    // Ten minutes are fewer than black's first clock still holds, so the loss does not wait for
    // that clock to reach zero. Only the server's time moves, so the verdict is the server's.
    server.advance(10min);
    black.await([&] { return !black.isPlaying(); });
    EXPECT_FALSE(black.findNamed("account_again_btn")) << "the effect comes first";
    expectAccount(black, "lose", "990");
    expectAccount(red, "win", "1010");
}

TEST_P(OnlineGameTest, TheFreeRoomsTimeIsSetRefusedAndAccepted) {
    meet("online_primary_btn");
    // Fills in the hour and then the minutes. With keys, Ok opens the field under the pointer and
    // Right goes on to the next, so the pointer has to start on the hour; waiting for that field
    // also lets red propose again after a refusal.
    const auto proposeMinutes = [&](const std::string& minutes) {
        red.awaitNamed("timeout1_hour");
        for (const auto& [field, text] :
             {std::pair{"timeout1_hour", std::string("0")}, {"timeout1_min", minutes}}) {
            red.input() == Input::Keys ? red.press(Key::Ok) : red.tapNamed(field);
            red.submitText(text);
            if (red.input() == Input::Keys) red.press(Key::Right);
        }
        red.use("time_set_sure_btn");
    };
    black.awaitText("等待对手设置时间...");
    EXPECT_TRUE(black.pointsAt("room_menu_leave")) << "there is no game on the board yet";
    proposeMinutes("7");
    EXPECT_TRUE(red.showsText("等待对手确认时间..."));
    black.awaitText("0:07:00");
    EXPECT_FALSE(black.showsText("等待对手设置时间..."));
    black.use("time_set_cancel_btn");
    // A refusal puts black back to waiting and gives the setter another try.
    black.awaitText("等待对手设置时间...");

    proposeMinutes("5");
    black.awaitText("0:05:00");
    black.use("time_set_sure_btn");
    awaitStart();
    for (OnlinePlayer* player : {&red, &black}) {
        EXPECT_FALSE(player->showsText("等待对手"));
        // The five minutes confirmed as 0:05:00 appear on the clocks as 5:00.
        EXPECT_EQ(player->content("up_timeout1_text"), "5:00");
    }
    redPlays("h2e2");
    blackPlays("h9g7");
}

TEST_P(OnlineGameTest, ASetterWhoCancelsLeavesTheTableAndCanMatchAgain) {
    enter(red, "online_primary_btn");
    EXPECT_FALSE(red.offers("room_menu_chat")) << "there is nobody to talk to";
    enter(black, "online_primary_btn");
    red.awaitNamed("timeout1_hour");
    EXPECT_TRUE(black.offers("room_menu_chat"));
    red.use("time_set_cancel_btn");
    // Red's seat empties on black's screen while black keeps its own place.
    black.await([&] { return !black.findNamed("up_user_icon"); });
    EXPECT_FALSE(black.showsText("等待对手"));
    EXPECT_FALSE(black.offers("room_menu_chat"));

    red.awaitNamed("down_user_start_btn");
    red.use("down_user_start_btn");
    // Red is matched with the waiting black again and is once more the one who sets the time.
    red.awaitNamed("timeout1_hour");
    black.awaitText("等待对手设置时间...");
}

TEST_P(OnlineGameTest, WhenTheSettersMinuteRunsOutBothPointersStandWhereOkActs) {
    meet("online_primary_btn");
    red.awaitNamed("timeout1_hour");
    black.awaitText("等待对手设置时间...");
    // Just over a minute on red's clock alone; black learns of the outcome through the server.
    red.advance(62s);
    black.await([&] { return !black.findNamed("up_user_icon"); });
    red.awaitNamed("down_user_start_btn");
    EXPECT_TRUE(red.pointsAt("down_user_start_btn"));
    EXPECT_TRUE(black.pointsAt("room_menu_leave")) << "a ready player's start button is hidden";
}

TEST_P(OnlineGameTest, UndoIsRefusedAndAgreed) {
    startGame();
    EXPECT_FALSE(red.offers("room_menu_undo"));
    // The cannon jumps to h9 and takes the horse there, which lets the rook on i9 take the cannon
    // next.
    redPlays("h2h9");
    EXPECT_FALSE(black.offers("room_menu_undo"));
    red.use("room_menu_undo");
    // One request at a time: the entry stays off while the first is unanswered.
    EXPECT_FALSE(red.offers("room_menu_undo"));
    black.refuse(ASKS_UNDO);
    EXPECT_TRUE(black.focus()) << "the pointer comes back to the board's cursor";
    red.agree(UNDO_REFUSED);
    EXPECT_THAT(red.history(), ElementsAre("h2h9"));

    blackPlays("i9h9");
    // Black has now captured a piece. The two counters are joined so that either may show it;
    // after the undo both must be empty again.
    EXPECT_NE(black.content("down_chess6_pc") + black.content("down_chess5_pc"), "");
    black.use("room_menu_undo");
    red.agree(ASKS_UNDO);
    for (OnlinePlayer* player : {&red, &black}) {
        player->await([&] { return player->history().size() == 1; });
        // The rook is back on i9, so the capture was undone on both boards and not just struck
        // from the history.
        EXPECT_NE(player->shownOn("i9"), NOCHESS);
    }
    EXPECT_EQ(black.content("down_chess6_pc") + black.content("down_chess5_pc"), "");
    blackPlays("a9a8");
    // Possible only because the undo put the red cannon back on h9.
    redPlays("h9f9");
}

TEST_P(OnlineGameTest, UndoIsOfferedOnlyWithAnOwnMoveToTakeBack) {
    startGame();
    redPlays("h2e2");
    blackPlays("h9g7");
    // Black takes back its own last move, so one move goes and red's opening move stays. That
    // leaves red, and not black, with something to undo.
    black.use("room_menu_undo");
    red.agree(ASKS_UNDO);
    for (OnlinePlayer* player : {&red, &black}) player->await([&] { return player->history().size() == 1; });
    EXPECT_FALSE(black.offers("room_menu_undo"));
    EXPECT_TRUE(red.offers("room_menu_undo"));

    red.use("room_menu_undo");
    black.agree(ASKS_UNDO);
    for (OnlinePlayer* player : {&red, &black}) player->await([&] { return player->history().empty(); });
    EXPECT_FALSE(black.offers("room_menu_undo")) << "black has no move of its own at the start";
    EXPECT_FALSE(red.offers("room_menu_undo"));
    redPlays("h2e2");
    EXPECT_TRUE(red.offers("room_menu_undo"));
    EXPECT_FALSE(black.offers("room_menu_undo"));
    blackPlays("h9g7");
    EXPECT_TRUE(black.offers("room_menu_undo"));
}

TEST_P(OnlineGameTest, ADrawIsRefusedOverTheChatDialogAndThenAgreed) {
    startGame();
    black.use("room_menu_chat");
    // The question opens on top of black's chat dialog, so two dialogs compete for the same input.
    offerDraw(red);
    EXPECT_FALSE(red.offers("room_menu_draw"));
    black.refuse(ASKS_DRAW);
    red.agree("对方不同意您的求和申请");

    // The answer went to the question alone, and the dialog under it works again.
    EXPECT_FALSE(black.engine().textInput());
    EXPECT_TRUE(black.pointsAt("chat_content_edit_bg"));
    black.input() == Input::Keys ? black.press({Key::Down, Key::Down, Key::Ok})
                                 : black.tapNamed("chat_close_btn");
    EXPECT_FALSE(black.findNamed("chat_send_btn"));
    // A refused offer cannot be repeated at once; red's next move brings the entry back.
    EXPECT_FALSE(red.offers("room_menu_draw"));
    redPlays("h2e2");
    EXPECT_TRUE(red.offers("room_menu_draw"));

    offerDraw(black);
    red.agree(ASKS_DRAW);
    expectAccount(red, "draw", "1000");
    expectAccount(black, "draw", "1000");
}

TEST_P(OnlineGameTest, SurrenderComesAfterThreeMinutesAndTheNextGameSwapsTheSides) {
    startGame();
    // Each side thinks for 89 seconds, one less than the 1:30 allowed for a move, so nobody loses
    // on time. Together that is 178 seconds; two more make exactly 180, which is not yet enough,
    // and the next second opens the way to surrender.
    server.advance(89s);
    redPlays("h2e2");
    server.advance(89s);
    blackPlays("h9g7");
    red.advance(2s);
    EXPECT_FALSE(red.offers("room_menu_surrender"));
    red.advance(1s);

    red.use("room_menu_surrender");
    // Declining the question leaves the game running and the entry usable.
    red.refuse("您是否要认输？");
    red.use("room_menu_surrender");
    red.agree("您是否要认输？");
    black.awaitText("认输!!!");
    expectAccount(red, "lose", "990");
    expectAccount(black, "win", "1010");

    // The players leave the account in different ways: Back only closes it, while the button also
    // reports black ready for the next game.
    red.press(Key::Back);
    EXPECT_TRUE(red.pointsAt("down_user_start_btn")) << "the account is closed";
    black.use("account_again_btn");
    EXPECT_TRUE(black.pointsAt("room_menu_leave")) << "the game has not begun";
    red.awaitNamed("up_user_ready_img");
    EXPECT_TRUE(red.pointsAt("down_user_start_btn"));
    red.use("down_user_start_btn");
    awaitStart();
    // Both clocks start afresh, with nothing carried over from the last game.
    EXPECT_EQ(clocks(red, "down"), "10:00 1:30");
    EXPECT_FALSE(red.offers("room_menu_surrender") || black.offers("room_menu_undo"));
    // Black opens with a move from rank 0, the side red held before, so the colours have changed
    // hands.
    play(black, red, "b0c2");
    play(red, black, "b9c7");
}

TEST_P(OnlineGameTest, ChatShowsSpeaksAndIsLogged) {
    startGame();
    const std::string phrase(SoundManager::PHRASES[2].text);
    red.use("room_menu_chat");
    if (red.input() == Input::Keys) {
        red.press(Key::Down, 4);
        red.press({Key::Ok, Key::Up, Key::Up});
    } else {
        red.tapText(phrase);
    }
    // Empties both lists, so that what is heard afterwards belongs to the line being sent.
    red.takeSounds();
    black.takeSounds();
    red.use("chat_send_btn", Key::Up);
    black.awaitText(phrase);
    EXPECT_TRUE(red.showsPicture("drawable/chat_show_bg_1.png") && red.findText(phrase));
    EXPECT_TRUE(black.showsPicture("drawable/chat_show_bg_2.png"));
    EXPECT_TRUE(black.focus()) << "a line leaves the pointer where it was";
    const std::vector<std::string> voice = black.takeSounds();
    // Black hears the spoken phrase and nothing else. Red may hear other sounds besides, so there
    // the same voice only has to be among them.
    ASSERT_EQ(voice.size(), 1U);
    EXPECT_THAT(red.takeSounds(), Contains(voice.front()));

    // A second line straight after the first is turned away with a hint and no dialog. Black has
    // said nothing yet and can still write.
    red.use("room_menu_chat");
    EXPECT_TRUE(red.showsText("亲，请喝口水休息一会再说吧。"));
    EXPECT_FALSE(red.findNamed("chat_send_btn"));

    black.use("room_menu_chat");
    black.input() == Input::Keys ? black.press(Key::Ok) : black.tapNamed("chat_content_edit");
    black.submitText("好棋 gg");
    black.use("chat_send_btn");
    red.takeSounds();
    red.awaitText("好棋 gg");
    // Typed text has no voice, unlike the prepared phrases.
    EXPECT_THAT(red.takeSounds(), IsEmpty());

    // After five seconds both lines have left the table and red may open the chat again, where the
    // log still holds them.
    red.advance(5s);
    EXPECT_FALSE(red.showsText("好棋 gg") || red.showsText(phrase));
    red.use("room_menu_chat");
    red.use("chat_log_btn");
    EXPECT_TRUE(red.showsText("好棋 gg") && red.showsText(phrase));
}

}  // namespace
}  // namespace xq::test
