/*
 * Runs the game with no server and checks the hall, the level screen, the notice scroll, resuming
 * a stored game and the error screen. The fixture's tests run once for each platform and steer one
 * game by keys and taps, using run where they must reach into its state. The tests outside the
 * fixture build their own game, some of them on a data folder or config mistake prepared
 * beforehand, because those are met at the start.
 */
#include <fstream>
#include <stdexcept>

#include <fmt/core.h>

#include "board/saved_game.h"
#include "game_support/test_game.h"
#include "online/user_info.h"
#include "rules/notation.h"
#include "screens/console.h"
#include "screens/hall/hall.h"
#include "screens/room/room.h"

namespace xq::test {
namespace {

constexpr std::string_view LOCKED = "请您先攻克上一关卡，此关卡将自动解锁！！！";
constexpr std::string_view RESUME = "有未完成棋局，是否继续?";

// Stores one move by each side at level 3, the level the resume test expects to return to. It is
// called through game.run, so that it works on that game's storage.
void storeGame() {
    BoardGame game;
    game.setUp(SIDE_RED);
    for (const auto move : {"h2e2", "h9g7"}) game.makeMove(fromIccs(move).value(), ChaseTest::Skip);
    SavedGame::store(game, 3);
}

/// The screens outside the room, with no server anywhere.
class OfflineTest : public testing::TestWithParam<std::string_view> {
protected:
    int aiLevel() {
        return game.run([] { return UserInfo::getInstance().getAILevel(); });
    }
    bool showsScroll() { return game.showsPicture("drawable/notice_stick.png"); }

    TestGame game{{.platform = GetParam()}};
};

INSTANTIATE_TEST_SUITE_P(Platforms, OfflineTest, bothPlatforms(), platformName);

TEST_P(OfflineTest, HallOpensAndItsKeysGoRound) {
    // Nothing is drawn until the game has been moved on.
    EXPECT_TRUE(game.pictures().empty());
    game.reachHall();
    EXPECT_EQ(game.music(), "audio_game_back");
    EXPECT_TRUE(game.showsText("岫澜象棋"));

    // Seven names and seven steps down, so the last step leads from the user icon round to the
    // first button.
    for (const auto name : {"hall_quick_start_btn", "hall_online_btn", "hall_console_btn", "hall_help_btn",
                            "hall_setting_btn", "hall_notice_btn", "hall_user_icon"}) {
        EXPECT_TRUE(game.pointsAt(name));
        game.press(Key::Down);
    }
    // From the first button, Up wraps to the user icon, Left goes on to the notice button and Up
    // to the settings. Left thus steps back just as Up does.
    game.press({Key::Up, Key::Left, Key::Up});
    EXPECT_TRUE(game.pointsAt("hall_setting_btn"));
}

TEST_P(OfflineTest, OnlineActionsAskForALogin) {
    game.reachHall();
    for (const auto name : {"hall_quick_start_btn", "hall_online_btn", "hall_user_icon"}) {
        game.tapNamed(name);
        game.decline("请先登录...");
        EXPECT_TRUE(game.isOn<Hall>());
        // Declining gives the pointer back to the button that asked.
        EXPECT_TRUE(game.pointsAt(name));
    }
    // The pointer still stands on the user icon from the last round, so Ok asks again. Confirming
    // this time tries a login, which fails without a server.
    game.press(Key::Ok);
    game.confirm("请先登录...");
    game.confirm("登录失败，请检查网络，稍后再试！");
}

TEST_P(OfflineTest, DialogsKeepTheKeysFromTheHall) {
    game.reachHall();
    for (const auto name : {"hall_help_btn", "hall_setting_btn"}) {
        game.choose(name);
        // Down and Back belong to the dialog. If the hall heard them too, the pointer would move
        // and the question about leaving would appear.
        game.press({Key::Down, Key::Back});
        EXPECT_TRUE(game.pointsAt(name));
        EXPECT_FALSE(game.showsText("退出"));
    }
}

TEST_P(OfflineTest, BackAsksBeforeItEndsTheGame) {
    game.reachHall();
    game.press(Key::Back);
    game.decline("您确定要退出游戏吗？");
    // Only a confirmed question ends the game, so the same Back has to be pressed again below.
    EXPECT_FALSE(game.engine().exitRequested());
    game.press(Key::Back);
    game.confirm("您确定要退出游戏吗？");
    EXPECT_TRUE(game.engine().exitRequested());
}

TEST_P(OfflineTest, ScrollUnrollsAndRollsUp) {
    game.reachHall();
    game.choose("hall_notice_btn");
    game.tick(20);
    // Back and the tap arrive while the scroll is still unrolling. Neither may get through, or the
    // hall would ask about leaving or open the levels.
    game.press(Key::Back);
    game.tapNamed("hall_console_btn");
    // Pins the exact frame: 27 ticks after the tap the text is still missing, and the next tick
    // brings it.
    game.tick(27);
    EXPECT_FALSE(game.showsText("游戏公告"));
    game.tick();
    EXPECT_TRUE(game.showsText("游戏公告") && game.showsText("暂无公告"));
    EXPECT_TRUE(game.isOn<Hall>());
    EXPECT_FALSE(game.pointsAt("hall_notice_btn"));

    game.press({Key::Down, Key::Back});
    EXPECT_TRUE(game.pointsAt("hall_notice_btn"));
    EXPECT_FALSE(game.showsText("退出"));
    game.press(Key::Ok);  // too early to open it again
    // The scroll is still there after 54 ticks and gone after the 55th. A change to the
    // animation's length has to be followed here.
    game.tick(43 + 11);
    EXPECT_TRUE(showsScroll());
    game.tick();
    EXPECT_FALSE(showsScroll());
    game.advance(250ms);
    EXPECT_NEAR(game.findNamed("hall_notice_btn").value().alpha, 0.5, 0.1);

    // Opens it a second time by touch and closes it with its own button, to show that the first
    // round left nothing blocked.
    game.tapNamed("hall_notice_btn");
    ASSERT_TRUE(game.advanceUntil([&] { return game.showsText("暂无公告"); }));
    game.tapNamed("notice_close_btn");
    EXPECT_TRUE(game.advanceUntil([&] { return !showsScroll(); }));
}

TEST_P(OfflineTest, LevelScreenGoesRoundAndBackToTheHall) {
    game.reachLevels();
    EXPECT_TRUE(game.showsText("岫澜象棋") && game.showsText("积分:0"));
    EXPECT_FALSE(game.findNamed("hall_console_btn"));
    // Right visits level 0 up to and including AI_MAX_LEVEL, then the three buttons below, and
    // ends on level 0 again.
    for (int level = 0; level <= AI_MAX_LEVEL; ++level) {
        EXPECT_TRUE(game.pointsAt(fmt::format("console_level_{}", level)));
        game.press(Key::Right);
    }
    for (const auto name :
         {"console_back_btn", "console_help_btn", "console_feedback_btn", "console_level_0"}) {
        EXPECT_TRUE(game.pointsAt(name));
        game.press(Key::Right);
    }

    // However many dialogs have closed, a key moves the pointer by one.
    game.choose("console_help_btn");
    // Back closes the help, Ok opens it again and Back closes it once more. Up must then go a
    // single step from help to the back button. A key handler left behind by either dialog would
    // move it further.
    game.press({Key::Back, Key::Ok, Key::Back, Key::Up});
    EXPECT_TRUE(game.pointsAt("console_back_btn"));

    game.press(Key::Back);
    game.reachHall();
    // The hall remembers the button through which it was left.
    EXPECT_TRUE(game.pointsAt("hall_console_btn"));
    EXPECT_EQ(game.music(), "audio_game_back");
}

TEST_P(OfflineTest, OnlyUnlockedLevelsStartAGame) {
    // The number is the highest open level, so 2 is playable and 3 is the first one locked.
    game.unlockLevels(2);
    game.reachLevels();
    EXPECT_TRUE(game.showsPicture("drawable/console_hsqj_unlock_texture.png"));
    EXPECT_TRUE(game.showsPicture("drawable/console_ycww_lock_texture.png"));

    game.choose("console_level_3");
    game.confirm(LOCKED);
    EXPECT_TRUE(game.isOn<Console>());
    EXPECT_TRUE(game.pointsAt("console_level_3"));

    const Point button = game.findNamed("console_level_2")->rect.center();
    // A press that moves ten units before release is a drag and must not start the level.
    game.drag(button, button + Point{0, 10});
    EXPECT_TRUE(game.isOn<Console>());
    game.tap(button);
    // The room is entered on the frame after the tap.
    game.tick();
    EXPECT_TRUE(game.isOn<Room>());
    EXPECT_EQ(aiLevel(), 2);
}

TEST_P(OfflineTest, StoredMaximumOutOfRangeOpensAllOrTheFirst) {
    // Stored 99 is cut to the top level, which makes seven open levels. Stored -3 still leaves
    // level 0 open, which makes one.
    for (const auto& [stored, open] : {std::pair{99, 7}, {-3, 1}}) {
        game.unlockLevels(stored);
        game.reachLevels();
        EXPECT_EQ(std::ranges::count(game.pictures(), "drawable/console_level_unlock_bg.png"), open);
        game.tapNamed("console_back_btn");
    }
}

TEST_P(OfflineTest, UnfinishedGameIsOfferedAndResumedAtItsLevel) {
    game.unlockLevels(3);
    // Must come before the level screen opens, since that is when the offer is made.
    game.run(storeGame);
    game.reachLevels();
    game.confirm(RESUME);
    ASSERT_TRUE(game.isOn<Room>());
    EXPECT_EQ(aiLevel(), 3);

    // Leaving the room keeps the stored game, so the levels offer it again. Declining deletes it,
    // and level 1 then starts without a question.
    game.run([] { StateMachine::getInstance().popState(); });
    game.decline(RESUME);
    EXPECT_FALSE(game.run(SavedGame::exists));
    game.choose("console_level_1");
    EXPECT_TRUE(game.isOn<Room>());
    EXPECT_EQ(aiLevel(), 1);
}

TEST_P(OfflineTest, SetupScreenLeadsToTheHall) {
    game.run([] { StateMachine::getInstance().changeState(States::Setup); });
    game.reachHall();
}

TEST(ErrorScreenTest, ShowsTheErrorAndStartsOverByKeyAndByTouch) {
    // One game goes through both rounds, so the second also proves that a full start is possible
    // after an error.
    TestGame game;
    for (const bool byTouch : {false, true}) {
        game.reachComputerGame();
        game.expectError();
        game.run([] { throw std::logic_error("out of order"); });
        // None of these keys may close the error screen or move its pointer; only Ok or a touch
        // does.
        game.press({Key::Down, Key::Left, Key::Back});
        EXPECT_TRUE(game.showsText("out of order"));
        EXPECT_TRUE(game.pointsAt("error_repair_btn"));
        // The board and the music of the interrupted game must be gone, not merely covered.
        EXPECT_FALSE(game.findNamed("board_bg"));
        EXPECT_EQ(game.music(), "");

        if (byTouch) {
            game.tapText("马上回来");
        } else {
            game.press(Key::Ok);
        }
        EXPECT_FALSE(game.showsText("out of order"));
    }
    game.reachHall();
    EXPECT_TRUE(game.pointsAt("hall_quick_start_btn"));
}

TEST(OfflineStart, DamagedSettingsAreToldOnce) {
    // Declared before the game, so the folder outlives the one that uses it.
    const TempFolder home;
    std::ofstream(home.path() / "chinesechess_cache_data.store")
        << "xiangqi-store 1\ni 17:console_max_level 1:3\n";
    TestGame game({.dataDir = home.path()});
    ASSERT_TRUE(game.advanceUntil([&] { return game.isOn<Hall>(); }));
    game.confirm("已解锁的关卡和未下完的棋局都已丢失");
    game.reachHall();
    EXPECT_TRUE(game.pointsAt("hall_quick_start_btn"));

    // Comes back to the hall by way of the levels and waits ten frames, long enough for a repeated
    // message to show.
    game.choose("hall_console_btn");
    game.press(Key::Back);
    EXPECT_TRUE(game.advanceUntil([&] { return game.isOn<Hall>(); }));
    game.tick(10);
    EXPECT_FALSE(game.showsText("已丢失"));
}

TEST(ErrorScreenTest, ADataFolderThatCannotBeUsedIsExplainedAndTheGameEnds) {
    const TempFolder home;
    // A folder takes the place of the lock file, which makes `data` unusable although it exists.
    std::filesystem::create_directories(home.path() / "data/lock");
    for (const bool byTouch : {false, true}) {
        // Each round needs a new game, as the one before has been asked to exit.
        TestGame game({.dataDir = home.path() / "data"});
        game.tick();
        EXPECT_TRUE(game.showsText((home.path() / "data").string()));
        EXPECT_TRUE(game.showsText("其中的“lock”应是文件，却是一个文件夹。\n请移走它"));
        EXPECT_TRUE(game.pointsAt("error_repair_btn"));
        EXPECT_FALSE(game.isOn<Hall>());
        game.press({Key::Down, Key::Back});
        // Back does not leave here, although it would raise the question in the hall. The way out
        // is the button.
        EXPECT_FALSE(game.engine().exitRequested());

        if (byTouch) {
            game.tapText("退出游戏");
        } else {
            game.press(Key::Ok);
        }
        EXPECT_TRUE(game.engine().exitRequested());
    }
}

TEST(ErrorScreenTest, AMistakeInTheConfigFileIsExplainedAndTheGameEnds) {
    const CommandLine::ConfigMistake mistake{.file = "/home/tv/.config/xiangqi/config.toml",
                                             .what = "",
                                             .key = "size",
                                             .value = "abc",
                                             .form = "WxH"};
    TestGame game({.configMistake = mistake});
    game.tick();
    // The message is put together from the file, key, value and form given above; `what` is empty
    // and adds nothing.
    EXPECT_TRUE(game.showsText("/home/tv/.config/xiangqi/config.toml\n“size = abc”不对，值应写成 WxH。"));
    EXPECT_FALSE(game.isOn<Hall>());
    game.tapText("退出游戏");
    EXPECT_TRUE(game.engine().exitRequested());
}

}  // namespace
}  // namespace xq::test
