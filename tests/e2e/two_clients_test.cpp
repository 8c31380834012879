/*
 * Plays games between two clients through a real server that keeps its data in a file of the
 * test's own. The client that sits down first plays red, and the second joins its table. Each move
 * is made in one client and awaited in both before the next, which keeps the turns in step. The
 * file lets a test open the database beside the server and hold up its writing.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include "game_support/room_player.h"
#include "server_support/requests.h"
#include "server_support/server_process.h"
#include "server_support/test_server.h"

namespace xq::test {
namespace {

/// Two whole games, one on each platform, at a ten-minute table of the real server.
class TwoClientsTest : public testing::Test {
protected:
    static server::Options onFile(const server::ScratchFolder& folder) {
        server::Options options = server::TestServer::defaults();
        options.database = folder / "server.db";
        return options;
    }

    // The first player must be seen sitting before the second one chooses a table; otherwise it
    // would not be settled who is red.
    void SetUp() override {
        sitDown(first);
        ASSERT_TRUE(first.waitFor([&] { return first.findNamed("down_user_ready_img").has_value(); }));
        sitDown(second);
        ASSERT_TRUE(until([&] { return first.isPlaying() && second.isPlaying(); }));
    }

    static void sitDown(RoomPlayer& player) {
        player.reachHall();
        player.choose("hall_online_btn");
        player.choose("online_middle_btn");
    }

    // Waits with both clients, since what one of them does has to reach the other by way of the
    // server.
    testing::AssertionResult until(const Condition& done) { return waitFor({&first, &second}, done); }

    testing::AssertionResult bothSee(std::string_view move) {
        const auto sees = [&](RoomPlayer& player) {
            const std::vector<std::string> moves = player.history();
            // `back()` on an empty vector is undefined, so emptiness is tested first.
            return !moves.empty() && moves.back() == move;
        };
        return until([&] { return sees(first) && sees(second); });
    }

    // The order of the members matters: the server needs the folder, and the clients need the
    // server's address. Destruction runs the other way round, clients first.
    const server::ScratchFolder folder;
    server::TestServer server{onFile(folder)};
    RoomPlayer first{{.platform = kPlatformAndroid, .apiHost = server.apiHost()}};
    RoomPlayer second{{.platform = kPlatformWin32, .apiHost = server.apiHost()}};
};

TEST_F(TwoClientsTest, PlayToMateAndAgainWithTheSidesSwapped) {
    // Each client has its own side at the bottom, where y is greater: rank 0 for red, rank 9 for
    // black.
    EXPECT_GT(first.screenPos("e0").y, first.screenPos("e9").y);
    EXPECT_LT(second.screenPos("e0").y, second.screenPos("e9").y);
    EXPECT_EQ(first.content("up_timeout1_text"), "10:00");
    EXPECT_EQ(first.content("up_timeout2_text"), "1:30");

    for (bool redToMove = true; const std::string_view move : server::requests::SHORT_MATE) {
        // `std::exchange` returns the old value and stores the opposite one, so the first pass is
        // red's. Red plays with keys and black with taps, which covers both kinds of input.
        if (std::exchange(redToMove, !redToMove)) {
            first.moveByKeys(move);
        } else {
            second.moveByTaps(move);
        }
        ASSERT_TRUE(bothSee(move));
    }
    // The same captured pawn lies at the lower side for the first player and at the upper side for
    // the second.
    EXPECT_EQ(first.content("down_chess7_pc"), "drawable/bpawn_dead.png");
    EXPECT_EQ(second.content("up_chess7_pc"), "drawable/bpawn_dead.png");

    ASSERT_TRUE(
        until([&] { return first.findNamed("account_again_btn") && second.findNamed("account_again_btn"); }));
    EXPECT_EQ(first.content("account_result_img"), "drawable/account_win_img.png");
    EXPECT_EQ(first.content("account_user_point"), "+10");
    EXPECT_EQ(second.content("account_result_img"), "drawable/account_lose_img.png");
    EXPECT_EQ(second.content("account_user_score"), "积分：990");

    first.press(Key::Ok);
    second.tapNamed("account_again_btn");
    ASSERT_TRUE(until([&] { return first.isPlaying() && second.isPlaying(); }));
    // The sides have changed: the turn is at the top for the first player and at the bottom for
    // the second, who now opens as red from rank 0.
    EXPECT_TRUE(first.findNamed("up_turn") && second.findNamed("down_turn"));
    second.moveByKeys("b0c2");
    ASSERT_TRUE(bothSee("b0c2"));

    second.press(Key::Back);
    second.confirm("中途离开游戏将损失本局积分，您确定要退出游戏?");
    // The opponent's icon disappears once the server has told the first client of the leaving.
    ASSERT_TRUE(until([&] { return !first.findNamed("up_user_icon"); }));
    EXPECT_EQ(first.content("account_result_img"), "drawable/account_win_img.png");
    EXPECT_TRUE(first.pointsAt("account_again_btn"));
}

TEST_F(TwoClientsTest, WhoStaysSeesTheResultThatWaitedAfterTheOtherHasLeft) {
    SQLite::Database otherWriter(folder / "server.db", SQLite::OPEN_READWRITE);
    // Takes SQLite's write lock at once, so that the server cannot store the result of the game
    // until the COMMIT below.
    otherWriter.exec("BEGIN IMMEDIATE");
    for (bool redToMove = true; const std::string_view move : server::requests::SHORT_MATE) {
        RoomPlayer& mover = std::exchange(redToMove, !redToMove) ? first : second;
        mover.moveByKeys(move);
        ASSERT_TRUE(bothSee(move));
    }
    second.press(Key::Back);
    second.confirm("中途离开游戏将损失本局积分，您确定要退出游戏?");
    ASSERT_TRUE(until([&] { return !first.findNamed("up_user_icon"); }));
    // The opponent has left, but the result is still held up, so no account may show yet.
    EXPECT_FALSE(first.findNamed("account_again_btn"));

    // Releases the lock before the server's clock moves on; in the other order the server would
    // still find the database locked.
    otherWriter.exec("COMMIT");
    server.advance(std::chrono::seconds(3));
    ASSERT_TRUE(until([&] { return first.findNamed("account_again_btn").has_value(); }));
    EXPECT_EQ(first.content("account_result_img"), "drawable/account_win_img.png");
    EXPECT_EQ(first.content("account_user_point"), "+10");
}

}  // namespace
}  // namespace xq::test
