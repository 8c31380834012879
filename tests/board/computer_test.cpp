/*
 * Tests games against the computer: searches, answers, withdrawals, saving and resuming. Most run
 * a shell script as the opponent, which logs what it is sent and replies from a prepared list, so
 * both sides of the talk can be checked. A tap by play() starts a search, awaitAnswer() waits for
 * real input while the app's clock stands still, and advancing that clock lets the held move be
 * made. The last test plays a whole game against the default opponent instead.
 */
#include <algorithm>
#include <array>
#include <fstream>

#include <fmt/core.h>

#include "base/log.h"
#include "board/board_fixture.h"
#include "board/engine_channel.h"
#include "board/saved_game.h"
#include "core/game_cache_data.h"
#include "platform/services.h"
#include "rules/notation.h"

namespace xq::test {
namespace {

// The answers are opened once, on descriptor 3, so each "go" reads the next line and a restarted
// script begins again at the first. IFS= and -r keep blanks, tabs and backslashes as written. When
// the list runs out, read fails and the chain prints nothing. The log is appended to, so it spans
// restarts.
constexpr std::string_view SCRIPT = R"sh(#!/bin/sh
cd "$(dirname "$0")" && exec 3<answers
while read -r line; do
    echo "$line" >>heard
    case "$line" in
        ucci) echo ucciok ;;
        go*) IFS= read -r answer <&3 && echo "info depth 1" && echo "$answer" ;;
    esac
done
)sh";

/// An opponent that notes the lines it gets, and answers each "go" with the next of the given lines.
class ScriptedOpponent {
protected:
    std::filesystem::path program() const { return m_scripts.path() / "opponent"; }

    void willAnswer(std::initializer_list<std::string_view> lines) const {
        std::ofstream answers(m_scripts.path() / "answers");
        for (const std::string_view line : lines) answers << line << '\n';
        // This stream is a temporary, closed at the end of the statement, so the script is
        // complete before it is made executable.
        std::ofstream(program()) << SCRIPT;
        std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
    }

    std::vector<std::string> heard() const {
        std::vector<std::string> lines;
        std::ifstream file(m_scripts.path() / "heard");
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

private:
    TempFolder m_scripts;
};

// ScriptedOpponent must stay the first base: its folder has to exist when program() is called for
// BoardFixture's options, and it outlives the app that runs the script.
class ComputerTest : protected ScriptedOpponent, public BoardFixture {
protected:
    ComputerTest() : BoardFixture(GAME_TYPE_COMPUTER, {.enginePath = program()}) {
        board().newgame(Board::MODE_RED);
    }

    /// The app's clock stands still meanwhile.
    void awaitAnswer() {
        ASSERT_TRUE(waitForIo([this] { return board().link().state() == ENGINE_IDLE; }));
    }

    void awaitMove() {
        awaitAnswer();
        // Just over the two seconds for which a move is held back after its request.
        advance(2100ms);
    }

    GameCacheData& settings() { return GameCacheData::getInstance(); }

    /// The saved moves as the next start would find them, none when no game is offered.
    std::optional<std::string> savedOnDisk() {
        // Flushes pending writes, then reads through a second store, so that the result comes from
        // the files and not from the values held in memory.
        engine().services().store().flush();
        platform::Store disk(dataDir());
        disk.load("chinesechess_cache_data");
        if (disk.get<int>("chinesechess_cache_data", "console_oldgame") != 1) return std::nullopt;
        return disk.get<std::string>("chinesechess_cache_data", "console_mvlist");
    }

    /// Not the saved one, which follows every move.
    void newGame() {
        SavedGame::discard();
        board().newgame(Board::MODE_RED);
    }

    void resumeFrom(std::string_view moves) {
        settings().saveString("console_mvlist", moves);
        settings().saveBoolean("console_oldgame", true);
        board().resumegame(Board::MODE_RED);
        // Checked for each resumed game: one that could not be continued must also have been
        // discarded.
        EXPECT_EQ(SavedGame::exists(), board().game().hasMoves()) << "only a game that goes on stays saved";
        EXPECT_TRUE(inStep());
    }
};

const std::string POSITION =
    "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

TEST_F(ComputerTest, AsksByLevelWithTheWholeHistory) {
    willAnswer({"bestmove h2e2", "bestmove h9g7"});
    board().setLevel(3);
    board().response(ENGINE_MOVE);
    // Asking again during a search changes nothing: the log below shows a single "go" for both
    // calls.
    board().response(ENGINE_MOVE);
    awaitMove();
    board().stopThink();
    board().setLevel(2);
    board().response(ENGINE_MOVE);
    awaitAnswer();
    // The node limits here and in later tests equal 6 to the power of level + 3: 46656 for level
    // 3, 7776 for level 2. A changed level reaches the running opponent with the next search, and
    // "moves" is left out while there are none.
    EXPECT_THAT(heard(),
                ElementsAre("ucci", "setoption randomness small", POSITION, "go nodes 46656",
                            "setoption randomness medium", POSITION + " moves h2e2", "go nodes 7776"));
}

TEST_F(ComputerTest, MovesNoSoonerThanTwoSecondsAfterTheRequest) {
    willAnswer({"bestmove h9g7 ponder h0g2", " bestmove\ti9h9  ponder h0g2 \r"});
    play("h2e2");
    advance(500ms);
    awaitAnswer();
    // 500 + 1450 = 1950 ms since the request, still short of two seconds; the next 100 ms pass the
    // mark.
    advance(1450ms);
    EXPECT_EQ(history(), " h2e2");
    advance(100ms);
    EXPECT_EQ(history(), " h2e2 h9g7");

    play("h0g2");
    // The two seconds are over before the answer is read, so the move is made on arrival, with no
    // further wait.
    engine().clock().step(3s);
    awaitAnswer();
    EXPECT_EQ(history(), " h2e2 h9g7 h0g2 i9h9");
    EXPECT_TRUE(inStep());
}

TEST_F(ComputerTest, AnswersThatAreNoMove) {
    struct Case {
        std::string_view answer;
        std::vector<std::string> news;
        bool failed;  ///< as an opponent that cannot run: the player is told, and no game is scored
    };
    const Case cases[] = {
        {"nobestmove", {}, true},  // the game has ended already when there is no move
        {"bestmove h9g7\tresign ", {"over 1 3"}, false},
        {"bestmove h9h0", {}, true},
        {"bestmove h9h0 resign", {}, true},
        {"bestmove h9", {}, true},
        {"bestmove z9g7", {}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.answer);
        willAnswer({each.answer});
        EngineChannel::getInstance().send("");  // a fresh opponent for each answer
        board().newgame(Board::MODE_RED);
        play("h2e2");
        news();
        // A resignation leaves the link idle, but a failure keeps the search open until its notice
        // is closed, so either one ends the wait.
        ASSERT_TRUE(waitForIo(
            [&] { return board().link().state() == ENGINE_IDLE || !engine().overlayTexts().empty(); }));
        advance(2100ms);
        EXPECT_EQ(news(), each.news);
        // Only the player's move stands: even the legal h9g7 is not played when it comes with a
        // resignation.
        EXPECT_EQ(board().position().moves().size(), 1U);
        EXPECT_EQ(!engine().overlayTexts().empty(), each.failed);
        board().stopThink();  // or closing the notice asks again
        if (!engine().overlayTexts().empty()) press(Key::Ok);
        tick();
    }
}

TEST_F(ComputerTest, TheDebugLogKeepsAFewLinesOfASearchAndTheirBytes) {
    // Creates the script with its execute permission, which stays when the text is replaced below.
    willAnswer({});
    // Sends 5000 info lines ending in the octal bytes 351 and 377, which the log must show as \xe9
    // and \xff. It says ucciok without being asked.
    std::ofstream(program())
        << "#!/bin/sh\necho ucciok\nwhile read -r word rest; do [ \"$word\" = go ] && "
           "yes \"$(printf 'info \\351\\377')\" | head -n 5000 && echo 'bestmove h9g7'; done\n";
    log::setLevel(log::Level::Debug);
    testing::internal::CaptureStderr();
    play("h2e2");
    awaitMove();
    const std::string log = testing::internal::GetCapturedStderr();
    log::setLevel(log::Level::Info);

    EXPECT_EQ(history(), " h2e2 h9g7");
    EXPECT_LT(std::ranges::count(log, '\n'), 200) << "of 5000 lines";
    EXPECT_THAT(log, testing::HasSubstr("from the opponent: info \\xe9\\xff"));
    EXPECT_THAT(log, testing::HasSubstr("from the opponent: bestmove h9g7"));
}

TEST_F(ComputerTest, AComputerThatChasesForEverLosesTheGame) {
    std::string moves;
    // After the first moves Black's rook follows Red's between the d and f files. The list has 13
    // moves, so Black is to move, and f8d8 would go on with the chase. Resuming starts that search
    // by itself.
    for (const char* move : {"a0a1", "a9a8", "a1d1", "a8b8", "d1d4", "b8d8", "d4f4", "d8f8", "f4d4", "f8d8",
                             "d4f4", "d8f8", "f4d4"}) {
        moves += fmt::format("{} ", toInt(*fromIccs(move)));
    }
    willAnswer({"bestmove f8d8"});
    resumeFrom(moves);
    news();
    awaitMove();
    EXPECT_THAT(news(), ElementsAre("Board.UNLEGALMOVE -11", "Board.AIUNLEGALMOVE"));
    EXPECT_THAT(engine().overlayTexts(), IsEmpty());
}

TEST_F(ComputerTest, TheWaitingMoveIsWithdrawn) {
    // Each lambda fetches the board when it runs, so it acts on the current room. Leaving the room
    // counts as a withdrawal too.
    const std::vector<std::function<void()>> withdrawals = {
        [&] { board().consoleUndoMove(); }, [&] { newGame(); },           [&] { board().drawRequest(); },
        [&] { board().dismissChess(); },    [&] { board().stopThink(); }, [&] { reenter(); },
    };
    const std::string_view move = "bestmove h9g7";
    willAnswer({move, move, move, move, move, move});
    for (const auto& withdraw : withdrawals) {
        newGame();
        play("h2e2");
        // The answer is in and the move is only held back; what is withdrawn here is the move, not
        // the search.
        awaitAnswer();
        withdraw();
        news();
        advance(3s);
        EXPECT_THAT(news(), IsEmpty());
    }
}

TEST_F(ComputerTest, AnswersToWithdrawnSearchesAreNotTakenForTheNext) {
    // One answer for each search, in order. The first three belong to searches taken back before
    // their answers were read; taken for the last one, they would show as a failure, a resignation
    // or h9g7 instead of b9c7.
    willAnswer({"nobestmove", "bestmove h9g7 resign", "bestmove h9g7", "bestmove b9c7"});
    for (int i = 0; i < 3; ++i) {
        play("h2e2");
        board().consoleUndoMove();
    }
    play("b2e2");
    news();
    awaitMove();
    EXPECT_THAT(news(), ElementsAre("sound 3 up", "board.chess_move"));
    EXPECT_EQ(history(), " b2e2 b9c7");
    EXPECT_THAT(heard(), testing::Contains("stop").Times(3));
}

TEST_F(ComputerTest, AnAnswerMayOutliveItsRoom) {
    willAnswer({"nobestmove", "bestmove h9g7 resign", "bestmove b9c7"});
    int lines = 0;
    Registration counter(Event::Call, {&owner, [&] { ++lines; }});

    play("h2e2");
    room.reset();
    counter.on();
    // The three lines are ucciok, the info line and nobestmove.
    ASSERT_TRUE(waitForIo([&] { return lines == 3; })) << "this answer comes while there is no room";

    room = makeOwned<TestRoom>(GAME_TYPE_COMPUTER);
    // A room made by hand has no game yet; only the fixture's constructor starts one.
    newGame();
    play("h2e2");
    // Leaves a second search open. Its answer resigns, and that must not end the game in the next
    // room.
    reenter();
    newGame();
    play("b2e2");
    awaitMove();
    EXPECT_EQ(history(), " b2e2 b9c7");
    EXPECT_THAT(heard(), testing::Contains("stop").Times(2));
}

TEST_F(ComputerTest, NothingActsOrIsAskedOnceTheGameIsOver) {
    willAnswer({"bestmove h9g7 resign"});
    play("h2e2");
    news();
    board().drawResponse(false);
    // Accepting the draw ends the game and gives the one "over" line expected below. The
    // resignation still to come and the direct request after it must add nothing.
    board().drawResponse(true);
    awaitMove();
    board().response(ENGINE_MOVE);
    EXPECT_EQ(board().link().state(), ENGINE_IDLE);
    EXPECT_THAT(news(), ElementsAre("over 0 2"));
}

TEST_F(ComputerTest, AFailedOpponentIsAskedAgainOnlyWhenThePlayerActs) {
    const auto closeNotice = [&] {
        ASSERT_TRUE(waitForIo([&] { return !engine().overlayTexts().empty(); }));
        press(Key::Ok);
        // Closing it ends the search, and asks nothing.
        awaitAnswer();
        EXPECT_THAT(engine().overlayTexts(), IsEmpty());
    };
    play("h2e2");
    closeNotice();  // there is no program
    willAnswer({"nobestmove"});
    advance(3s);
    EXPECT_EQ(history(), " h2e2");

    board().consoleUndoMove();  // the player is to move again
    EXPECT_EQ(board().link().state(), ENGINE_IDLE);
    play("h2e2");
    closeNotice();
    // The log outlasts restarts, so one entry also proves that nothing was asked during the three
    // seconds above or after the notice was closed.
    EXPECT_THAT(heard(), testing::Contains("go nodes 216").Times(1)) << "once for the move";

    willAnswer({"bestmove h9g7"});  // each program starts at the first answer
    board().consoleUndoMove();
    play("h2e2");
    awaitMove();
    EXPECT_EQ(history(), " h2e2 h9g7");
    EXPECT_THAT(heard(), testing::Contains("go nodes 216").Times(2));
}

TEST_F(ComputerTest, ATakeBackIncludesTheComputersAnswer) {
    willAnswer({"bestmove h9g7", "bestmove g7e6"});
    for (const char* move : {"h2e2", "e2e6"}) {
        play(move);
        awaitMove();
    }
    news();
    board().consoleUndoMove();
    // Two moves are taken back: after the first the opponent would be to move, after the second
    // the player. Both were captures, so inStep also checks that the pawn and the cannon are back.
    EXPECT_THAT(news(), ElementsAre("board.undo_move true", "board.undo_move false"));
    EXPECT_EQ(history(), " h2e2 h9g7");
    EXPECT_EQ(board().link().state(), ENGINE_IDLE);
    EXPECT_TRUE(inStep());
}

TEST_F(ComputerTest, SavesAGameAndResumesItOnce) {
    // The second answer belongs to the search left behind with the first room, the third to the
    // one that resuming starts.
    willAnswer({"bestmove h9g7", "bestmove g7e6", "bestmove g7e6"});
    board().setLevel(4);
    board().console_save();
    EXPECT_FALSE(SavedGame::exists()) << "no move yet";

    play("h2e2");
    awaitMove();
    play("e2e6");
    board().console_save();
    EXPECT_EQ(settings().getInt("console_mode", -1), 0);
    EXPECT_EQ(settings().getInt("console_level"), 4);
    // The moves h2e2, h9g7 and e2e6 as numbers. The list below has one entry for each: 0 where
    // nothing was taken, then the pawn taken on e6.
    EXPECT_EQ(settings().getString("console_mvlist"), "42922 22842 26535");
    EXPECT_EQ(settings().getString("console_pclist"), "0 0 214");
    // 9 + 80 + 1 = 90 entries, one for each point. The eighth is 0 because the piece on h9 has
    // moved to g7.
    EXPECT_THAT(settings().getString("console_chessmap", ""),
                testing::MatchesRegex("209 208 207 206 205 204 203 0 201( [0-9]+){80} 101"));

    reenter();
    board().resumegame(Board::MODE_RED);
    EXPECT_THAT(news(), ElementsAre("turn true"));
    EXPECT_EQ(view().movePath.shown(), pathOf("e2e6"));
    EXPECT_TRUE(board().cursor().getVisible());
    EXPECT_TRUE(inStep());
    awaitMove();
    EXPECT_EQ(heard().back(), "go nodes 279936");

    board().consoleUndoMove();
    EXPECT_EQ(paintedAt(B_PAWN3), screenPos("e6")) << "captured before the game was saved";

    // With the game closed, console_save must write nothing, although the board still has moves.
    board().gameClose();
    SavedGame::discard();  // as the room does when a game ends
    board().console_save();
    EXPECT_FALSE(SavedGame::exists());
}

TEST_F(ComputerTest, EveryMoveAndTakeBackIsOnTheDiskAtOnce) {
    willAnswer({"bestmove h9g7", "bestmove h9g7"});
    board().setLevel(2);
    play("h2e2");
    // Nothing here calls console_save: the move itself writes the game.
    EXPECT_EQ(savedOnDisk(), "42922");
    awaitMove();
    EXPECT_EQ(savedOnDisk(), "42922 22842");
    EXPECT_EQ(settings().getInt("console_level"), 2);
    board().consoleUndoMove();
    EXPECT_EQ(savedOnDisk(), std::nullopt) << "no move is left";

    play("h2e2");
    awaitMove();
    reenter();
    board().resumegame(Board::MODE_RED);
    EXPECT_EQ(savedOnDisk(), "42922 22842") << "a resumed game stays saved";
    play("e2e6");
    EXPECT_EQ(savedOnDisk(), "42922 22842 26535");
}

TEST_F(ComputerTest, ANewGameIsNewWhateverIsSaved) {
    willAnswer({"bestmove h9g7", "bestmove h2e2"});
    board().setLevel(1);
    play("h2e2");
    awaitMove();

    board().setLevel(5);
    board().newgame(Board::MODE_BLACK);
    EXPECT_EQ(history(), "");
    EXPECT_EQ(board().game().model(), Board::MODE_BLACK);
    EXPECT_EQ(board().link().level(), 5);
    EXPECT_EQ(savedOnDisk(), "42922 22842") << "kept until the new game has a move";

    board().response();
    awaitMove();
    EXPECT_EQ(history(), " h2e2");
    EXPECT_EQ(heard().back(), "go nodes 1679616");
    play("h9g7");
    // The text equals that of the earlier game, so the mode checked next is what proves that the
    // new game replaced it.
    EXPECT_EQ(savedOnDisk(), "42922 22842");
    EXPECT_EQ(settings().getInt("console_mode"), Board::MODE_BLACK);
}

TEST_F(ComputerTest, AnOnlineGameLeavesTheSavedOneAlone) {
    play("h2e2");
    board().console_save();
    room.reset();
    room = makeOwned<TestRoom>(GAME_TYPE_TEN);
    board().newgame(Board::MODE_RED);
    EXPECT_EQ(history(), "");
    EXPECT_TRUE(SavedGame::exists());
}

TEST_F(ComputerTest, ADamagedSavedGameIsReplayedAsFarAsItGoes) {
    settings().saveInt("console_mode", 7);
    settings().saveInt("console_level", 99);
    settings().saveString("console_chessmap", "105 105 x -3");
    settings().saveString("console_pclist", "999 205");
    news();
    // Bad entries are skipped and do not end the replay: 108458 is 65536 + 42922, beyond sixteen
    // bits, and the second 42922 finds h2 empty, yet 22842 at the end is still played. However
    // many are skipped, the player gets one message.
    resumeFrom("108458 x  -1 65535 0 42922 42922 99999999999 22842");
    EXPECT_EQ(history(), " h2e2 h9g7");
    const std::vector<std::string> told = news();
    EXPECT_THAT(told, testing::Not(testing::Contains("board.saved_game_lost"))) << "it goes on";
    EXPECT_THAT(told, testing::Contains("board.saved_game_cut").Times(1)) << "the player is told once";
    EXPECT_EQ(board().link().level(), AI_MAX_LEVEL);
    EXPECT_EQ(board().game().model(), Board::MODE_RED);

    board().consoleUndoMove();
    EXPECT_TRUE(inStep());
}

TEST_F(ComputerTest, BlanksAndLineBreaksAroundTheSavedMovesLoseNone) {
    news();
    resumeFrom(" 42922\t 22842\r\n");
    EXPECT_EQ(history(), " h2e2 h9g7");
    // The prefix covers both the "lost" and the "cut" message: outer blanks are no damaged
    // entries.
    EXPECT_THAT(news(), testing::Not(testing::Contains(testing::StartsWith("board.saved_game"))));
}

TEST_F(ComputerTest, ASavedGameThatCannotBeContinuedGivesANewOne) {
    std::string mate;
    for (const char* move : {"b2e2", "a6a5", "e2e6", "a5a4", "h2h4", "a4b4", "h4e4"}) {
        mate += fmt::format("{} ", toInt(*fromIccs(move)));
    }
    std::string full;
    const std::array<std::string_view, 4> shuffle = {"a0a1", "a9a8", "a1a0", "a8a9"};
    // Both rooks step out and back, so four moves restore the position and the list can grow to
    // 1023 moves while each is playable.
    for (int made = 0; made < 1023; ++made) full += fmt::format("{} ", toInt(*fromIccs(shuffle[made % 4])));
    std::string junk;
    for (int entry = 0; entry < 6000; ++entry) junk += "x ";
    board().setLevel(1);
    // The second text begins with h9g7, a move of Black's, which cannot open a game.
    for (const std::string& moves : {std::string(), std::string("22842 nonsense"), mate, full, junk}) {
        SCOPED_TRACE(moves.substr(0, 40));
        news();
        log::setLevel(log::Level::Debug);
        testing::internal::CaptureStderr();
        resumeFrom(moves);
        const std::string log = testing::internal::GetCapturedStderr();
        log::setLevel(log::Level::Info);
        EXPECT_EQ(history(), "");
        EXPECT_EQ(board().link().level(), 1);
        EXPECT_TRUE(board().isRunning());
        EXPECT_THAT(news(), testing::Contains("board.saved_game_lost").Times(1)) << "the player is told";
        // The store's writer may log meanwhile, on its own thread.
        std::size_t told = 0;
        for (std::size_t at = log.find("saved game:"); at != std::string::npos;
             at = log.find("saved game:", at + 1)) {
            ++told;
        }
        // One line for the whole list, even for 6000 unreadable entries.
        EXPECT_EQ(told, 1U) << log;
    }
}

class RealOpponentTest : public BoardFixture {
protected:
    RealOpponentTest() : BoardFixture(GAME_TYPE_COMPUTER) {}

    /// Plays the first move that the board accepts.
    void playFeebly() {
        // The board may refuse a generated move. The turn passes only when one is accepted, so the
        // turn shows whether to try the next.
        for (const PackedMove mv : board().position().generateMoves()) {
            play(toIccs(mv));
            if (!board().game().isLocalTurn()) return;
        }
        FAIL() << "no move was accepted";
    }
};

TEST_F(RealOpponentTest, BeatsAFeeblePlayer) {
    board().setLevel(3);
    board().newgame(Board::MODE_RED);
    while (board().isRunning()) {
        // FAIL leaves only playFeebly, so the loop has to check for it or it would go on without a
        // move.
        ASSERT_NO_FATAL_FAILURE(playFeebly());
        ASSERT_TRUE(waitForIo([this] { return board().link().state() == ENGINE_IDLE; }));
        ASSERT_TRUE(advanceUntil([this] { return board().game().isLocalTurn(); })) << history();
        ASSERT_TRUE(inStep()) << history();
    }
    // The news is not taken during the game, so the end is looked for among all of it.
    EXPECT_THAT(news(), testing::Contains(testing::AnyOf("over 2 1", "over 2 6")));

    const std::optional<MovePath> marks = view().movePath.shown();
    advance(1s);
    EXPECT_EQ(view().movePath.shown(), marks) << "the last move of a game is not marked";
}

}  // namespace
}  // namespace xq::test
