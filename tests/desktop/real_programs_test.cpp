/*
 * Starts the built game, and for one test the server, as separate processes and plays them through
 * keys and mouse on a virtual display. Progress is followed in the programs' output: each step
 * waits for a line before the next input is sent. Afterwards the results are read from what was
 * left on disk, either the saved game or the accounts in the database.
 */
#include <csignal>

#include <SQLiteCpp/Database.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "board/saved_game.h"
#include "desktop_support/desktop.h"
#include "rules/notation.h"
#include "server_support/requests.h"
#include "server_support/server_process.h"
#include "support/test_app.h"

namespace xq::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A computer with a display, on which the game is started.
struct Seat {
    // The game needs the display and the folder, so it is declared last: it starts after them and
    // is destroyed before them.
    explicit Seat(std::string_view apiHost = GameProcess::NO_SERVER) : game(desktop, home.path(), apiHost) {}

    void endWith(int signal) {
        // Nothing of the program runs after a SIGKILL, as after a crash or a power cut.
        EXPECT_EQ(game.endWith(signal), signal == SIGKILL ? 128 + SIGKILL : 0) << game.output();
        EXPECT_THAT(game.output(), Not(HasSubstr(" error: ")));
    }

    Desktop desktop{{960, 540}};
    TempFolder home;
    GameProcess game;
};

class SignalTest : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(RealPrograms, SignalTest, testing::Values(SIGTERM, SIGHUP, SIGKILL));

TEST_P(SignalTest, SavesAMoveByKeysAndTheEnginesAnswer) {
    Seat seat;
    seat.game.reachLevels();
    seat.desktop.press({"Return"});
    seat.game.awaitScreen(States::Room);
    seat.game.moveAsRedByKeys("h2e2");
    // A move is four characters, such as h2e2, so the rest of the line is cut off.
    const std::string answer = seat.game.awaitLine("from the opponent: bestmove ").substr(0, 4);
    seat.game.awaitMove(answer);
    // The signal may be SIGKILL, which leaves no time to save, so both moves must be on the disk
    // before it is sent.
    seat.game.awaitLine("store: chinesechess_cache_data.store is on the disk",
                        "saved game: 2 moves are kept");
    EXPECT_TRUE(seat.desktop.isPainted());
    seat.endWith(GetParam());

    // Opens the same data folder in this process, after the game has ended, and replays what it
    // saved.
    TestApp next({.dataDir = seat.home.path() / "data"});
    ASSERT_TRUE(next.run(&SavedGame::exists));
    const BoardGame saved = next.run(&SavedGame::replay).game.value();
    EXPECT_THAT(saved.to_mvList(), testing::ElementsAre(fromIccs("h2e2").value(), fromIccs(answer).value()));
}

// Each wait comes before the keys that depend on it, because keys sent too early would reach the
// wrong screen.
void sitDownAtTenMinutes(Seat& seat) {
    seat.game.awaitLine("hall: this version may go online");
    seat.game.awaitLine("goes to HallLoginProc");
    seat.desktop.press({"Down", "Return"});
    seat.game.awaitScreen(States::Online);
    seat.desktop.press({"Down", "Return"});
    seat.game.awaitLine("goes to RoomLoginProc");
}

TEST(RealPrograms, TwoClientsPlayToMateThroughTheServer) {
    const TempFolder folder;
    const std::string database = folder.path() / "server.db";
    server::ServerProcess server(database);
    const std::string apiHost = fmt::format("http://127.0.0.1:{}", server.ports().http);

    Seat red(apiHost);
    // Red sits down first and must be waiting before black starts. The moves below rely on this
    // order for the colours, and the query for its rows.
    sitDownAtTenMinutes(red);
    Seat black(apiHost);
    sitDownAtTenMinutes(black);
    for (Seat* seat : {&red, &black}) seat->game.awaitLine("goes to RoomGameStartProc");

    for (bool redToMove = true; const std::string_view move : server::requests::SHORT_MATE) {
        // exchange returns whose turn it is and flips it for the next move.
        if (std::exchange(redToMove, !redToMove)) {
            red.game.moveAsRedByKeys(move);
        } else {
            black.game.moveAsBlackByMouse(move);
        }
        // Both boards must show the move before the other side answers.
        for (Seat* seat : {&red, &black}) seat->game.awaitMove(move);
    }
    for (Seat* seat : {&red, &black}) seat->game.awaitLine("the dialog account");
    for (Seat* seat : {&red, &black}) seat->endWith(SIGTERM);
    // The server ends before its database is opened, so the accounts are read in their final
    // state.
    EXPECT_EQ(server.endWith(SIGTERM), 0) << server.output();

    SQLite::Database accounts(database);
    const SQLite::Column results = accounts.execAndGet(
        "SELECT group_concat(wins || '-' || losses || ' ' || score, ', ') FROM (SELECT * FROM account ORDER "
        "BY id)");
    // Each row reads wins-losses and score. Red, the winner, comes first and ends 20 points ahead.
    EXPECT_EQ(results.getString(), "1-0 1010, 0-1 990");
}

}  // namespace
}  // namespace xq::test
