/*
 * Plays whole games against the computer, from the level list to the result and back. The opponent
 * is either the real engine or a small shell script that recites given answers, which makes a
 * mate, a resignation or a broken program repeatable. Unlocked levels and the unfinished game are
 * kept in the data folder, which belongs to the test and not to a RoomPlayer; a second RoomPlayer
 * on the same folder therefore behaves like a restart. Tests that loop over cases have to clear or
 * overwrite what the case before left there.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "board/saved_game.h"
#include "core/game_cache_data.h"
#include "core/system.h"
#include "game_support/room_player.h"
#include "platform/services.h"
#include "rules/notation.h"
#include "screens/console.h"
#include "screens/hall/hall.h"

namespace xq::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr std::string_view RESUME = "有未完成棋局，是否继续?";
constexpr std::string_view WON = "drawable/account_win_img.png";
constexpr std::string_view DRAWN = "drawable/account_draw_img.png";
constexpr std::string_view LOST = "drawable/account_lose_img.png";

/// Red's cannons mate a computer that only moves its rook. The second move takes a pawn.
constexpr std::array<std::string_view, 4> MATE{"h2e2", "e2e6", "b2b4", "b4e4"};
// Three answers are enough, because the fourth red move is the mate. The inner quotes keep each
// answer a single word for the script's shell.
constexpr std::string_view IDLE_ROOK = "'bestmove a9a8' 'bestmove a8a7' 'bestmove a7a8'";

class ComputerGameTest : public testing::TestWithParam<std::string_view> {
protected:
    GameOptions withRealEngine() const {
        // Options made in the same test share this folder, and with it the saved game and the
        // levels.
        return {.platform = GetParam(), .dataDir = m_folder.path() / "data"};
    }

    /// An opponent that ends its searches with these lines, given as words of the shell.
    GameOptions withAnswers(std::string_view answers) const {
        GameOptions options = withRealEngine();
        options.enginePath = m_folder.path() / "opponent";
        // The script prints the next answer whenever a line starts with "go" and ignores other
        // commands, so a test has to supply one answer for each search it causes. The stream is a
        // temporary and closes at the end of the statement, which completes the file before it is
        // made executable and run.
        std::ofstream(options.enginePath)
            << "#!/bin/sh\necho ucciok\nset -- " << answers << "\n"
            << R"(while read -r word rest; do [ "$word" = go ] && echo "$1" && shift; done)";
        std::filesystem::permissions(options.enginePath, std::filesystem::perms::owner_all);
        return options;
    }

    static int unlockedLevel(RoomPlayer& game) {
        return game.run([] { return GameCacheData::getInstance().getInt(GameCacheData::CONSOLE_MAX_LEVEL); });
    }

    static std::string awaitResult(RoomPlayer& game) {
        // The result appears some time after the deciding move, so time has to pass. If it does
        // not come, the expectation fails and content() is still asked.
        EXPECT_TRUE(game.advanceUntil([&] { return game.findNamed("account_result_img").has_value(); }));
        return game.content("account_result_img");
    }

    static void leave(RoomPlayer& game) {
        game.press(Key::Back);
        game.choose("console_online_exit_btn");
    }

    TempFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(Platforms, ComputerGameTest, bothPlatforms(), platformName);

TEST_P(ComputerGameTest, AMateByKeysAloneUnlocksTheNextLevel) {
    RoomPlayer game(withAnswers(IDLE_ROOK));
    game.reachComputerGame();
    EXPECT_EQ(game.music(), "audio_room_back");
    EXPECT_EQ(game.content("up_user_name"), "驰骋沙场");
    EXPECT_FALSE(game.findNamed("down_timeout1_text"));

    for (const std::string_view move : std::span(MATE).first(3)) {
        // The turn marks change sides as soon as the player has moved, before the computer
        // answers.
        EXPECT_TRUE(game.findNamed("down_turn") && !game.findNamed("up_turn"));
        game.moveByKeys(move);
        EXPECT_TRUE(game.findNamed("up_turn") && !game.findNamed("down_turn"));
        game.awaitComputer();
    }
    EXPECT_THAT(game.takeSounds(), testing::IsSupersetOf({"audio_move_chess", "audio_read_woman_chi"}));
    EXPECT_EQ(game.content("down_chess7_pc"), "drawable/bpawn_dead.png");
    // A single captured pawn has no number beside it, and nothing is shown for red, who has lost
    // no piece.
    EXPECT_FALSE(game.findNamed("down_chess7_num") || game.findNamed("up_chess7_pc"));

    game.moveByKeys(MATE.back());
    EXPECT_THAT(game.takeSounds(), Contains("audio_move_kill"));
    // The ending plays first; the account must not cover the mate at once.
    EXPECT_FALSE(game.findNamed("account_result_img"));
    EXPECT_EQ(awaitResult(game), WON);

    game.choose("account_cancel_btn");
    EXPECT_TRUE(game.offers("down_user_start_btn"));
    leave(game);
    // A finished game leaves nothing to resume, so the level list is free and level 1 can be
    // chosen.
    EXPECT_FALSE(game.showsText(RESUME));
    game.choose("console_level_1");
    EXPECT_EQ(game.content("up_user_name"), "骁勇善战");
}

TEST_P(ComputerGameTest, AMateByTouchAloneAndAnotherGame) {
    RoomPlayer game(withAnswers(IDLE_ROOK));
    // No server is given in the options, so the login fails, and its box has to be closed before
    // the hall can be used.
    ASSERT_TRUE(game.waitForText("登录失败，请检查网络"));
    for (const std::string_view control : {"chioce_ok_btn", "hall_console_btn", "console_level_0"}) {
        game.tapNamed(control);
        // The next control appears with the screen that this tap opens, and that takes a frame.
        game.tick();
    }

    // The first move is made by dragging and the other three by two taps, so both ways of touch
    // are covered.
    game.drag(game.screenPos("h2"), game.screenPos("e2"));
    for (const std::string_view move : std::span(MATE).subspan(1)) {
        game.awaitComputer();
        game.moveByTaps(move);
    }
    EXPECT_EQ(awaitResult(game), WON);
    EXPECT_EQ(unlockedLevel(game), 1);

    game.tapNamed("account_again_btn");
    EXPECT_TRUE(game.isPlaying());
    // The pawn taken by e2e6 is back and its captured mark gone, so the new game starts from a
    // fresh board.
    EXPECT_EQ(game.shownOn("e6"), B_PAWN3);
    EXPECT_FALSE(game.findNamed("down_chess7_pc"));

    game.tapNamed("room_menu_leave");
    game.tapNamed("console_online_exit_btn");
    EXPECT_TRUE(game.isOn<Console>());
}

TEST_P(ComputerGameTest, TakesBackOneMoveWhileTheComputerThinksAndTwoAfterwards) {
    RoomPlayer game(withRealEngine());
    game.reachComputerGame();
    EXPECT_FALSE(game.offers("room_menu_undo"));

    game.moveByKeys("h2e2");
    EXPECT_TRUE(game.offers("room_menu_undo"));
    game.advance(1s);
    game.chooseInRoom("room_menu_undo");
    // Long enough for an answer of the abandoned search to arrive. It must not be played on the
    // board that was taken back.
    game.advance(5s);
    EXPECT_THAT(game.history(), IsEmpty());
    EXPECT_TRUE(game.findNamed("down_turn"));
    EXPECT_FALSE(game.offers("room_menu_undo")) << "nothing is left to take back";
    EXPECT_EQ(game.ask([](const Room& room) { return room.getCurrentIndex(); }), Room::SLOT_CURSOR);

    // Two moves with their answers make four entries. It is the player's turn again, so each
    // take-back removes two of them: 4, 2, 0.
    for (const std::string_view move : {"a3a4", "c3c4"}) {
        game.moveByKeys(move);
        game.awaitComputer();
    }
    ASSERT_THAT(game.history(), SizeIs(4));
    game.chooseInRoom("room_menu_undo");
    EXPECT_THAT(game.history(), SizeIs(2));
    EXPECT_TRUE(game.offers("room_menu_undo"));
    EXPECT_TRUE(game.pointsAt("room_menu_undo")) << "for a second take-back";
    game.tapNamed("room_menu_undo");
    EXPECT_THAT(game.history(), IsEmpty());
    EXPECT_EQ(game.shownOn("a3"), R_PAWN5);
    EXPECT_FALSE(game.offers("room_menu_undo"));
    EXPECT_TRUE(game.isPlaying());
    EXPECT_EQ(unlockedLevel(game), 0);
}

TEST_P(ComputerGameTest, ADrawAndAResignationAreConfirmedAndUnlockNothing) {
    RoomPlayer game(withRealEngine());
    game.reachComputerGame();
    game.chooseInRoom("room_menu_draw");
    game.decline("您是否要求和？");
    EXPECT_TRUE(game.isPlaying());
    EXPECT_TRUE(game.pointsAt("room_menu_draw"));

    game.moveByKeys("h2e2");
    game.chooseInRoom("room_menu_draw");
    game.confirm("您是否要求和？");
    EXPECT_EQ(game.content("account_result_img"), DRAWN);
    EXPECT_FALSE(game.run(&SavedGame::exists));
    EXPECT_TRUE(game.pointsAt("account_again_btn"));
    // The draw was agreed while the computer was to move. Its answer must not be added to the
    // ended game.
    game.advance(5s);
    EXPECT_THAT(game.history(), ElementsAre("h2e2"));

    // The pointer is on the button for another game, so Ok starts the one that is resigned next.
    game.press(Key::Ok);
    game.chooseInRoom("room_menu_surrender");
    game.confirm("您是否要认输？");
    EXPECT_EQ(game.content("account_result_img"), LOST);
    EXPECT_TRUE(game.showsText("认输!!!"));
    EXPECT_EQ(unlockedLevel(game), 0);

    game.choose("account_cancel_btn");
    // Closing the account leaves the room without a game; there is nothing to take back, draw or
    // resign until the start button is used.
    EXPECT_FALSE(game.offers("room_menu_undo") || game.offers("room_menu_draw") ||
                 game.offers("room_menu_surrender"));
    game.chooseInRoom("down_user_start_btn");
    EXPECT_TRUE(game.isPlaying());
}

TEST_P(ComputerGameTest, TheMoveThatFillsTheHistoryDrawsAndUnlocksNothing) {
    RoomPlayer game(withRealEngine());
    game.run([] {
        const std::array<std::string_view, 4> shuffle = {"a0a1", "a9a8", "a1a0", "a8a9"};
        std::string moves;
        // Four half moves bring both rooks home. 1022 is 4 * 255 + 2, so the stored game ends
        // after a0a1 and a9a8: red is to move with the rook on a1, and a1a0 is the move that fills
        // the history.
        for (int made = 0; made < 1022; ++made)
            moves += fmt::format("{} ", toInt(*fromIccs(shuffle[made % 4])));
        GameCacheData& settings = GameCacheData::getInstance();
        settings.saveString(GameCacheData::CONSOLE_MVLIST, moves);
        // The move list alone is not offered; the flag makes the level list ask about it.
        settings.saveBoolean(GameCacheData::CONSOLE_OLDGAME, true);
    });
    game.reachLevels();
    game.confirm(RESUME);
    ASSERT_THAT(game.history(), SizeIs(1022));

    game.moveByKeys("a1a0");
    EXPECT_EQ(awaitResult(game), DRAWN);
    EXPECT_EQ(unlockedLevel(game), 0);
}

TEST_P(ComputerGameTest, TheComputersOwnEndingsAndWhatTheyUnlock) {
    struct Case {
        std::string_view answer, notice, result;
        int level, openBefore, openAfter;
    };
    // The answer holds a move and the resignation in one line. Winning level 2 with 2 open opens
    // 3, while winning level 6 leaves 6.
    for (const Case& each : {Case{"'bestmove a9a8 resign'", "认输!!!", WON, 2, 2, 3},
                             Case{"'bestmove a9a8 resign'", "认输!!!", WON, 6, 6, 6}}) {
        SCOPED_TRACE(each.level);
        RoomPlayer game(withAnswers(each.answer));
        game.unlockLevels(each.openBefore);
        game.reachComputerGame(each.level);
        game.moveByKeys("h2e2");
        game.awaitComputer();
        EXPECT_TRUE(game.showsText(each.notice));
        EXPECT_EQ(game.content("account_result_img"), each.result);
        EXPECT_EQ(unlockedLevel(game), each.openAfter);
        EXPECT_FALSE(game.run(&SavedGame::exists)) << "a game that has ended is not offered";
    }
}

TEST_P(ComputerGameTest, AnAnswerThatIsNoLegalMoveScoresNothing) {
    // The rook through its own pawn, and no move where there are many.
    for (const std::string_view answer : {"'bestmove a9a1'", "nobestmove"}) {
        SCOPED_TRACE(answer);
        RoomPlayer game(withAnswers(answer));
        // The case before ends with its game still saved, and the question about it would stand in
        // the way to the level.
        game.run(&SavedGame::discard);  // the last case's
        game.unlockLevels(1);
        game.reachComputerGame(1);
        game.moveByKeys("h2e2");
        ASSERT_TRUE(game.waitForIo([&] { return !game.engine().overlayTexts().empty(); }));
        EXPECT_THAT(game.engine().overlayTexts(), Contains(testing::HasSubstr("电脑对手没有给出合法着法")));
        // Gives a wrongly scored result the time to appear, since the account comes with a delay.
        game.advance(3s);
        EXPECT_FALSE(game.findNamed("account_result_img"));
        EXPECT_THAT(game.history(), SizeIs(1));
        EXPECT_EQ(unlockedLevel(game), 1);
        EXPECT_TRUE(game.run(&SavedGame::exists)) << "the game goes on";
    }
}

TEST_P(ComputerGameTest, AFailingOpponentLeavesTheRoomToThePlayer) {
    // A program that is not there, and one that never has a move; the second notes each search it gets.
    GameOptions missing = withRealEngine();
    missing.enginePath = m_folder.path() / "nowhere";
    GameOptions noMove = withRealEngine();
    noMove.enginePath = m_folder.path() / "opponent";
    std::ofstream(noMove.enginePath)
        << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho ucciok\n"
        << R"(while read -r word rest; do [ "$word" = go ] && echo go >>asked && )"
        << "echo nobestmove; done\n";
    std::filesystem::permissions(noMove.enginePath, std::filesystem::perms::owner_all);
    const auto searches = [&] {
        std::ifstream asked(m_folder.path() / "asked");
        // Each search adds one line, so the newlines are the count. A file that was not written
        // gives 0.
        return std::count(std::istreambuf_iterator<char>(asked), {}, '\n');
    };

    for (const GameOptions& options : {missing, noMove}) {
        SCOPED_TRACE(options.enginePath.filename().string());
        // Starts the count anew. It is no error if the file does not exist.
        std::filesystem::remove(m_folder.path() / "asked");
        RoomPlayer game(options);
        game.run(&SavedGame::discard);  // the last case's
        game.reachComputerGame();
        const std::string_view told = options.enginePath == missing.enginePath
                                          ? "电脑对手无法运行，请检查这个程序"
                                          : "电脑对手没有给出合法着法，请检查这个程序";
        const auto noticeComesAndGoes = [&] {
            ASSERT_TRUE(game.waitForIo([&] { return !game.engine().overlayTexts().empty(); }));
            EXPECT_THAT(game.engine().overlayTexts(), Contains(testing::HasSubstr(told)));
            game.press(Key::Ok);
            // Closing the notice only ends the search: the computer is not asked again.
            ASSERT_TRUE(game.waitForIo([&] {
                return game.ask([](const Room& room) { return room.board().link().state() == ENGINE_IDLE; });
            }));
            // Another search would fail like the first and bring the notice back within this time.
            game.advance(3s);
            EXPECT_THAT(game.engine().overlayTexts(), IsEmpty());
        };

        game.moveByKeys("h2e2");
        noticeComesAndGoes();
        EXPECT_THAT(game.history(), ElementsAre("h2e2"));
        EXPECT_TRUE(game.offers("room_menu_undo"));
        // The computer has not moved, so taking back removes the player's single move and gives
        // him the turn.
        game.chooseInRoom("room_menu_undo");
        EXPECT_THAT(game.history(), IsEmpty());
        EXPECT_THAT(game.engine().overlayTexts(), IsEmpty()) << "the player is to move, and nothing is asked";

        game.moveByKeys("h2e2");
        noticeComesAndGoes();
        if (options.enginePath == noMove.enginePath) {
            // One search for each of the two h2e2. Neither closing the notice nor the take-back
            // may add one. The missing program cannot write notes, so this is checked for the
            // script alone.
            EXPECT_EQ(searches(), 2) << "once for each move";
        }
        leave(game);
        EXPECT_TRUE(game.isOn<Console>());
    }
}

TEST_P(ComputerGameTest, ASavedGameThatDoesNotReplayIsToldAndANewGameBegins) {
    RoomPlayer game(withRealEngine());
    game.run([] {
        GameCacheData& settings = GameCacheData::getInstance();
        // Not even the first entry can be replayed, so nothing is left to continue and the board
        // starts empty.
        settings.saveString(GameCacheData::CONSOLE_MVLIST, "1 2 3 nonsense");
        settings.saveBoolean(GameCacheData::CONSOLE_OLDGAME, true);
    });
    game.reachLevels();
    game.confirm(RESUME);
    game.confirm("保存的棋局已损坏，\n现在开始新的一局。");
    EXPECT_THAT(game.history(), IsEmpty());
    game.moveByKeys("h2e2");
    // The answer also means that the new game has replaced the damaged one, which the second
    // resume confirms by asking nothing about damage.
    game.awaitComputer();
    EXPECT_THAT(game.history(), SizeIs(2));
    leave(game);
    game.confirm(RESUME);
    EXPECT_THAT(game.history(), SizeIs(2));
    EXPECT_FALSE(game.showsText("保存的棋局已损坏"));
}

TEST_P(ComputerGameTest, ASavedGameThatReplaysInPartIsToldOnceAndGoesOnWithWhatReplays) {
    // The store holds moves as numbers separated by spaces; this turns a readable move into that
    // form.
    const auto number = [](std::string_view iccs) { return std::to_string(toInt(fromIccs(iccs).value())); };
    std::string oneGoodMove = number("h2e2");
    // One good move and 5999 bad ones, a list far longer than the moves that can be read from it.
    for (int bad = 0; bad < 5999; ++bad) oneGoodMove += " 1";
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {fmt::format("{} {} {} 65536", number("h2e2"), number("h9g7"), number("b2b4")),
         {"h2e2", "h9g7", "b2b4"}},
        {oneGoodMove, {"h2e2"}},
    };
    for (const auto& [stored, replayed] : cases) {
        RoomPlayer game(withRealEngine());
        game.run([&] {
            GameCacheData& settings = GameCacheData::getInstance();
            settings.saveString(GameCacheData::CONSOLE_MVLIST, stored);
            settings.saveBoolean(GameCacheData::CONSOLE_OLDGAME, true);
        });
        game.reachLevels();
        game.confirm(RESUME);
        game.confirm("保存的棋局部分损坏，\n从能读出的最后一步继续。");
        // Both lists break off after an odd number of moves, 3 and 1, so the computer is to move
        // and adds one more.
        game.awaitComputer();
        const std::vector<std::string> played = game.history();
        // The size is asserted first because std::equal() below reads as many moves from the
        // history as were replayed, and would run past the end of a shorter one.
        ASSERT_THAT(played, SizeIs(replayed.size() + 1));
        EXPECT_TRUE(std::equal(replayed.begin(), replayed.end(), played.begin()));

        // Leaving saves the game again, now without the damaged part, so the second resume has
        // nothing to report.
        leave(game);
        game.confirm(RESUME);
        EXPECT_EQ(game.history(), played) << "what replays is what is saved now";
        EXPECT_FALSE(game.showsText("保存的棋局"));
    }
}

TEST_P(ComputerGameTest, ALeftGameIsOfferedAtOnceAndAfterARestart) {
    std::vector<std::string> played;
    {
        RoomPlayer game(withRealEngine());
        game.unlockLevels(1);
        game.reachComputerGame(1);
        game.moveByKeys("h2e2");
        game.awaitComputer();
        played = game.history();
        // The question comes at once, with the pointer on the button that declines.
        leave(game);
        EXPECT_TRUE(game.showsText(RESUME));
        EXPECT_TRUE(game.pointsAt("chioce_cancel_btn"));
    }
    // The first player has been destroyed at the end of its block, so this one opens the data
    // folder as a new start of the game would.
    RoomPlayer game(withRealEngine());
    game.reachLevels();
    game.confirm(RESUME);
    EXPECT_EQ(game.history(), played);
    // The opponent's name belongs to level 1, so the level is saved along with the moves.
    EXPECT_EQ(game.content("up_user_name"), "骁勇善战");
    EXPECT_TRUE(game.findNamed("down_turn"));
    EXPECT_TRUE(game.offers("room_menu_undo"));

    leave(game);
    game.decline(RESUME);
    game.choose("console_level_0");
    EXPECT_THAT(game.history(), IsEmpty());
}

TEST_P(ComputerGameTest, BackPutsTheLeftGameOffAndALevelAsksAgain) {
    RoomPlayer game(withRealEngine());
    game.unlockLevels(2);
    game.reachComputerGame(2);
    game.moveByKeys("h2e2");
    game.awaitComputer();
    const std::vector<std::string> played = game.history();
    leave(game);
    ASSERT_TRUE(game.showsText(RESUME));

    // Back closes the question without an answer: the saved game stays, and entering the list
    // again repeats the question.
    game.press(Key::Back);
    EXPECT_FALSE(game.showsText(RESUME));
    EXPECT_TRUE(game.isOn<Console>());
    game.press(Key::Back);
    ASSERT_TRUE(game.isOn<Hall>());
    game.choose("hall_console_btn");
    ASSERT_TRUE(game.showsText(RESUME));

    // Neither OK nor a touch on a level starts a game in place of the saved one.
    game.press(Key::Back);
    game.choose("console_level_1");
    EXPECT_TRUE(game.showsText(RESUME));
    game.press(Key::Back);
    game.tapNamed("console_level_0");
    EXPECT_TRUE(game.showsText(RESUME));
    EXPECT_TRUE(game.run(&SavedGame::exists));
    game.confirm(RESUME);
    EXPECT_EQ(game.history(), played);
    EXPECT_EQ(game.content("up_user_name"), "横扫千军");

    leave(game);
    // Declining, unlike Back, drops the saved game for good.
    game.decline(RESUME);
    game.choose("console_level_1");
    EXPECT_THAT(game.history(), IsEmpty()) << "once the saved game is dropped, a level starts a new one";
    EXPECT_EQ(game.content("up_user_name"), "骁勇善战");
}

TEST_P(ComputerGameTest, ClosingTheWindowSavesAndTheComputerMovesOnResuming) {
    {
        RoomPlayer game(withRealEngine());
        game.reachComputerGame();
        game.moveByKeys("h2e2");
        // The window closes with the settings open and the computer still to answer, so nothing
        // but the closing itself can save this state.
        game.chooseInRoom("room_menu_setting");
    }
    RoomPlayer game(withRealEngine());
    game.reachLevels();
    game.confirm(RESUME);
    // The saved game has one move and therefore black to play. The computer has to be started by
    // the resume, since no move of the player will do it.
    EXPECT_TRUE(game.findNamed("up_turn"));
    game.awaitComputer();
    EXPECT_THAT(game.history(), ElementsAre("h2e2", testing::_));
}

TEST_P(ComputerGameTest, AGameThatCannotBeSavedIsToldOnceAndAgainAfterASaveThatWorked) {
    constexpr std::string_view UNSAVED = "棋局无法保存";
    // One answer for each of the four moves below; the rook steps to and fro out of the way of the
    // pawns.
    RoomPlayer game(withAnswers("'bestmove a9a8' 'bestmove a8a7' 'bestmove a7a8' 'bestmove a8a7'"));
    game.reachComputerGame();
    // Or a save of the way in could still be writing, and fail.
    game.engine().services().store().flush();
    // Where the store writes its draft, so that no save reaches the disk.
    const std::filesystem::path draft = game.dataDir() / "chinesechess_cache_data.store.tmp";
    // A directory in place of the draft makes the store fail to open it as a file, while the rest
    // of the data folder stays usable.
    std::filesystem::create_directory(draft);

    // A write ends after its move, and so the save after it tells how it went: the computer's at the
    // latest, or one that the move makes itself if the write has ended by then.
    const auto moveAndWrite = [&](std::string_view move) {
        game.moveByKeys(move);
        game.engine().services().store().flush();
    };
    moveAndWrite("a3a4");
    game.awaitComputer();
    EXPECT_TRUE(game.showsText(UNSAVED));
    // The first notice has to be gone before the second failure, or it would be mistaken for a new
    // one.
    ASSERT_TRUE(game.advanceUntil([&] { return !game.showsText(UNSAVED); }));
    moveAndWrite("c3c4");
    game.awaitComputer();
    EXPECT_FALSE(game.showsText(UNSAVED));

    std::filesystem::remove(draft);
    moveAndWrite("e3e4");
    game.awaitComputer();
    // This save has to reach the disk before the directory returns. A success in between is what
    // allows the notice to be shown again.
    game.engine().services().store().flush();
    std::filesystem::create_directory(draft);
    moveAndWrite("g3g4");
    game.awaitComputer();
    EXPECT_TRUE(game.showsText(UNSAVED));
}

TEST_P(ComputerGameTest, GoingOnlineWithoutALoginSavesAndLeaves) {
    RoomPlayer game(withRealEngine());
    game.reachComputerGame();
    game.moveByKeys("h2e2");
    game.press({Key::Back, Key::Ok});
    // The board has been left by now; red's king would stand on e0 otherwise.
    EXPECT_EQ(game.shownOn("e0"), NOCHESS);
    game.confirm("亲，请您移驾游戏大厅登录，再进行网络游戏...");
    // The game was saved on the way out, so closing the hint about the login leads to the question
    // about it.
    game.confirm(RESUME);
    EXPECT_THAT(game.history(), ElementsAre("h2e2"));
}

TEST_P(ComputerGameTest, TheArrowsLeaveTheBoardAtItsEdgesAndSkipWhatIsGrey) {
    RoomPlayer game(withRealEngine());
    game.reachComputerGame();
    game.steerTo("e0");
    const std::optional<Point> onBoard = game.focus();
    // The pointer's focus lies half a cell above the crossing on which the piece stands.
    EXPECT_EQ(onBoard, (game.screenPos("e0") - Point{0, BoardGrid::CELL / 2}));

    for (const std::string_view control : {"room_menu_leave", "room_menu_setting", "room_menu_draw",
                                           "room_menu_surrender", "up_user_icon", "down_user_icon"}) {
        // Down from the bottom row leads into the menu. The take-back button is not among the
        // stops, because without a move it is grey, and after the last icon one more Down returns
        // to the same place on the board.
        game.press(Key::Down);
        EXPECT_TRUE(game.pointsAt(control));
    }
    game.press(Key::Ok);
    EXPECT_TRUE(game.findNamed("down_user_info_grade"));
    // With the card open, Down does not move the pointer, and Ok closes the card.
    game.press({Key::Down, Key::Ok});
    EXPECT_TRUE(game.pointsAt("down_user_icon")) << "the pointer comes back with the card closed";
    game.press(Key::Down);
    EXPECT_EQ(game.focus(), onBoard);

    // A king cannot go two steps. The move is refused with a notice that disappears by itself
    // after about two seconds.
    game.moveByKeys("e0e2");
    EXPECT_TRUE(game.showsText("走法不合规则，\n请重新走棋！"));
    game.advance(2200ms);
    EXPECT_FALSE(game.showsText("走法不合规则"));
}

TEST_P(ComputerGameTest, TheAccountTakesThePlaceOfAMenuOpenedDuringTheEnding) {
    RoomPlayer game(withAnswers(IDLE_ROOK));
    game.reachComputerGame();
    for (const std::string_view move : MATE) {
        game.awaitComputer();
        game.moveByTaps(move);
    }
    // The mate has been played but the account is not there yet, so the menu can still open. It
    // must not keep the account from appearing or hold on to the keys.
    game.press(Key::Back);
    ASSERT_TRUE(game.findNamed("console_online_exit_btn"));
    EXPECT_EQ(awaitResult(game), WON);
    EXPECT_FALSE(game.findNamed("console_online_exit_btn"));
    game.press(Key::Ok);
    EXPECT_TRUE(game.isPlaying());
}

TEST_P(ComputerGameTest, NothingOfARoomOutlivesIt) {
    RoomPlayer game(withRealEngine());
    game.reachLevels();
    const auto visit = [&] {
        // Lets notices and animations from the screen before run out, so that they are not counted
        // with this visit.
        game.advance(2s);
        game.choose("console_level_0");
        // The visit leaves something of several kinds behind: a notice about an illegal move, a
        // capture, a player's card opened and closed, and a search under way when the room is
        // left.
        game.moveByTaps("e0e2");
        game.moveByTaps("h2h9");
        game.tapNamed("up_user_icon");
        game.press(Key::Ok);
        leave(game);
        // Drops the saved game, so that the next visit starts from the same board instead of the
        // question.
        game.decline(RESUME);
        return game.run([] {
            return std::array{System::getDrawingNum(), System::getAnimNum(), System::getPropNum()};
        });
    };
    // The first visit sets the level to compare with, as it may load things that stay. A second
    // one that adds a drawing, an animation or a prop makes the counts differ.
    const auto afterOneVisit = visit();
    EXPECT_EQ(visit(), afterOneVisit);
    EXPECT_FALSE(game.showsText("走法不合规则"));
    EXPECT_TRUE(game.pointsAt("console_level_0"));
}

}  // namespace
}  // namespace xq::test
