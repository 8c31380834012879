/*
 * Plays games between scripted players on the server's logic and compares the lines they are sent
 * and the profiles stored afterwards. Taking a player's lines empties the list, so each take shows
 * what came since the last one, and the order of steps in a test matters. The clock moves only
 * when a test moves it, which lets limits be met to the millisecond. Playing starts with a game
 * under way. Storing starts with a finished game whose result cannot be written, because a second
 * connection holds the database. For those tests fsync and fdatasync are replaced in the whole
 * program and note what was synced.
 */
#include <fstream>
#include <mutex>
#include <set>

#include <SQLiteCpp/Database.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "server/player.h"
#include "server_support/server_process.h"

namespace xq::server {
namespace {

// Guards g_synced, since a sync may come from any thread.
std::mutex g_syncedLock;
std::set<std::string> g_synced;

/// The files and folders that this process has synced so far.
std::set<std::string> synced() {
    // The set is copied under the lock, so the caller can search it while further syncs are noted.
    const std::lock_guard lock(g_syncedLock);
    return g_synced;
}

// The set grows over the whole run of the program. Clearing it lets a test see only the syncs that
// follow.
void forgetSynced() {
    const std::lock_guard lock(g_syncedLock);
    g_synced.clear();
}

}  // namespace
}  // namespace xq::server

namespace xq::server {
namespace {

int noteSynced(const char* function, int descriptor) {
    // RTLD_NEXT finds the next definition after this program's own, the system's. Calling the
    // function by its name would come straight back here.
    const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, function));
    std::error_code error;
    // On Linux this link names the file behind an open descriptor. It is read before the real
    // call, so that after a failed sync nothing else runs that could change errno.
    const std::filesystem::path name =
        std::filesystem::read_symlink(fmt::format("/proc/self/fd/{}", descriptor), error);
    const int result = real(descriptor);
    // Only a sync that succeeded is noted. If the name could not be read, the file is synced all
    // the same and the caller sees no difference.
    if (result == 0 && !error) {
        const std::lock_guard lock(g_syncedLock);
        g_synced.insert(name.string());
    }
    return result;
}

}  // namespace
}  // namespace xq::server

// They stand in for the system's, to see what reaches the disk.
extern "C" int fsync(int descriptor) {
    return xq::server::noteSynced("fsync", descriptor);
}

// C linkage gives the plain symbol name, so that calls from libraries such as SQLite can land here
// too. SQLite uses one function or the other depending on how it was built, hence both.
extern "C" int fdatasync(int descriptor) {
    return xq::server::noteSynced("fdatasync", descriptor);
}

namespace xq::server {
namespace {

using namespace std::literals;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// The game end of table 1 as far as its end type, for players who began with 1000 points.
auto gameEnd(SideFlag winner, EndType endType) {
    // Indexed by the winner: 0 for a draw, 1 for red, 2 for black. Each text has the change and
    // the new score of the red player and then of the black one, so a win by red reads 10 1010 and
    // -10 990.
    const char* scores[] = {"0 0 1000 1 0 1000 1", "1 10 1010 1 -10 990 1", "2 -10 990 1 10 1010 1"};
    return StartsWith("261 1 4 1 5 2 5 "s + scores[winner] + " 棋童 棋童 " + std::to_string(endType));
}

class Playing : public TwoPlayers {
protected:
    void SetUp() override { start(); }

    // Asking and answering share one command and differ in the second number, which the expected
    // lines show after a slash.
    const wire::Header ASK_UNDO{CLIENT_MSG_UNDOMOVE, 1};
    const wire::Header ANSWER_UNDO{CLIENT_MSG_UNDOMOVE, 2};
};

TEST_F(Playing, AMoveGoesToBothWithTheMoversTotalTime) {
    logic.pass(2500ms);
    ann.move("h2e2");
    // Piece, from, to, and the mover's seconds at the end. A square is nine times its rank plus
    // its file counted from i as 1: h2 is 18 + 2 = 20, e2 is 23 and a9 is 90.
    EXPECT_EQ(ann.take(), Lines{"262 0 110 20 23 3 1 2"});
    logic.pass(7s);
    bob.move("a9a8");
    logic.pass(2500ms);
    ann.move("e2e6");
    // Ann took 2.5 seconds twice and is shown 2 and then 5. Times are added up exactly and rounded
    // down only when told; adding the rounded ones would give 4.
    EXPECT_EQ(bob.take(), (Lines{"262 0 110 20 23 3 1 2", "262 0 209 90 81 2 2 7", "262 0 110 23 59 3 1 5"}));
}

TEST_F(Playing, ARefusalGoesToTheMoverAlone) {
    // play leaves no lines behind, so the takes below begin with what follows it. It is Bob's turn
    // now, which makes Ann's move the wrong one.
    play({"h2e2", "d9e8", "e2e6"});
    ann.move("a0a1");
    EXPECT_EQ(ann.take(), Lines{"262 -5"});

    bob.move("a9b8");
    bob.move("a9b9");
    bob.move("a0a5");
    // The rook on 90 is B_ROOK2, so naming B_ROOK1 there gets -6. The next two name squares
    // outside 1 to 90 and are refused like any impossible move.
    bob.say({CLIENT_MSG_MOVE}, {B_ROOK1, 90, 81});
    bob.say({CLIENT_MSG_MOVE}, {B_ROOK2, 90, 91});
    bob.say({CLIENT_MSG_MOVE}, {B_ROOK2, -32768, 0});
    // A proper rook move, but Ann's cannon on e6 gives check over the piece on e8, and this does
    // nothing about it: -9.
    bob.move("a9a8");
    EXPECT_EQ(bob.take(), (Lines{"262 -1", "262 -2", "262 -1", "262 -6", "262 -1", "262 -1", "262 -9"}));
    EXPECT_EQ(ann.take(), Lines{});
}

TEST_F(Playing, TheRefereeRefusesALongChase) {
    play({"a0a1", "i9i8", "a1d1", "b7b5", "d1d5", "b5b6", "d5d6", "c6c5", "e3e4", "b6b4"});
    // The first ten moves leave the rook on d6 and the cannon on b4. These eight go round to that
    // position twice, so it stands for the third time when Ann tries to go on chasing. Only the
    // move is refused; the game continues.
    play({"d6d4", "b4b6", "d4d6", "b6b4", "d6d4", "b4b6", "d4d6", "b6b4"});
    ann.move("d6d4");
    EXPECT_EQ(ann.take(), Lines{"262 -11"});
    EXPECT_EQ(bob.take(), Lines{});
}

TEST_F(Playing, MateEndsTheGameAfterItsMove) {
    play({"h2e2", "a9a8", "e2e6", "a8a7", "b2b4", "a7a8"});
    ann.move("b4e4");
    // The 1 after 262 marks a move that ends the game. The move has to come before the end, so
    // that the board shows the mate.
    EXPECT_EQ(bob.take(), (Lines{"262 1 111 44 41 3 1 0",
                                 "261 1 4 1 5 2 5 1 10 1010 1 -10 990 1 棋童 棋童 1 1 2 0 0 0 0 0 0"}));
    // A move after the end gets no answer at all; the one line below answers the request for the
    // board.
    bob.move("a6a5");
    bob.say({CLIENT_MSG_SYNCHRODATA}, {1});
    EXPECT_EQ(bob.take(), Lines{"281 -3"});
}

TEST_F(Playing, ASideWithNoMoveLosesAlsoWhenNotInCheck) {
    play({"b2b9", "h7h0", "i0h0", "b7h7", "h2h9", "i9i7", "h0h7", "a9a7", "h7a7", "a6a5", "a7i7", "a5a4",
          "i7i6"});
    play({"c6c5", "i6g6", "a4a3", "a0a3", "c5c4", "c3c4", "e6e5", "g6g9", "e5e4", "h9f9", "e4e3", "a3a8",
          "e3e2"});
    // In xiangqi a side without a legal move loses even if its king is not attacked, so red wins
    // here.
    ann.move("c0e2");
    EXPECT_THAT(bob.take(), ElementsAre(StartsWith("262 1 "), gameEnd(FLAG_RED, ENDTYPE_JAM)));
}

TEST_F(Playing, AMoveMayTakeTheStepTimeAndThenOnlyTheReadSeconds) {
    const std::string_view shuffle[] = {"a0a1", "a9a8", "a1a0", "a8a9"};
    // Ann moves on the even turns and takes 120 seconds for each, 10 * 120 = 1200, which is her
    // whole time. Using a limit to its last millisecond is still allowed.
    for (int turn = 0; turn < 20; ++turn) {
        if (turn % 2 == 0) logic.pass(120s);
        play({shuffle[turn % 4]});
    }
    logic.pass(60s);
    EXPECT_EQ(ann.take(), Lines{});
    // The clock is set by hand and not by pass, so that it is the move itself that finds the 60
    // read seconds exceeded.
    logic.now += 1ms;
    ann.move("a0a1");
    EXPECT_THAT(ann.take(), ElementsAre(gameEnd(FLAG_BLACK, ENDTYPE_TIMEOUT)));
}

TEST_F(Playing, RunningOutOfStepTimeLoses) {
    play({"h2e2"});
    // Bob has nearly all of his total time left; one move beyond its own 120 seconds is enough to
    // lose.
    logic.pass(120s + 1ms);
    EXPECT_THAT(ann.take(), ElementsAre(gameEnd(FLAG_RED, ENDTYPE_TIMEOUT)));
}

TEST_F(Playing, ADrawIsOfferedRefusedAndAgreed) {
    bob.request({CLIENT_MSG_DRAW1});
    // Bob cannot answer his own request, and Ann's answer about an undo does not count for a draw;
    // both go by without a line. Asking while a request is open gets -4. Once she has refused with
    // 2, agreeing with 1 finds nothing left to answer.
    bob.request({CLIENT_MSG_DRAW2}, {1});
    ann.request(ANSWER_UNDO, {1});
    ann.request({CLIENT_MSG_DRAW1});
    ann.request({CLIENT_MSG_DRAW2}, {2});
    ann.request({CLIENT_MSG_DRAW2}, {1});
    EXPECT_EQ(ann.take(), (Lines{"273 2 1 2", "272 -4", "274 0 2 1 2 1 4 2 4 2"}));
    EXPECT_EQ(bob.take(), (Lines{"272 0", "274 0 2 1 2 2 4 1 4 2"}));

    ann.request({CLIENT_MSG_DRAW1});
    bob.request({CLIENT_MSG_DRAW2}, {1});
    EXPECT_THAT(ann.take(), ElementsAre("272 0", "274 0 1 1 4 1 5 2 5 1", gameEnd(FLAG_NONE, ENDTYPE_DRAW)));
    EXPECT_EQ(logic.accounts.profile(bob.id).draws, 1);
}

TEST_F(Playing, ASurrenderNeedsNoAnswer) {
    ann.request({CLIENT_MSG_SURRENDER1});
    // The game is over by now, so this answer brings neither player another line.
    bob.request({CLIENT_MSG_SURRENDER2}, {1});
    EXPECT_EQ(ann.takeCommands(), "275 277 261");
    EXPECT_THAT(bob.take(),
                ElementsAre("276 1 1 1", "277 0 1 1 4 2 5 1 5 1", gameEnd(FLAG_BLACK, ENDTYPE_SURRENDER)));
}

TEST_F(Playing, AnUndoTakesBackTheAskersMoveAndAnyAfterIt) {
    play({"h2h9"});
    // Bob has made no move that could be taken back, hence -4.
    bob.request(ASK_UNDO);
    ann.request(ASK_UNDO);
    bob.request(ANSWER_UNDO, {2});
    EXPECT_EQ(bob.take(), (Lines{"278/1 -4", "278/2 1 1 1", "278/3 0 2 1 3 1 0 0 0 0 0 0 0 0"}));

    ann.request(ASK_UNDO);
    bob.request(ANSWER_UNDO, {1});
    // One move to take back: cannon 110 went from 20 to 83 and took 202, which has to return to
    // the board. The zeros stand where a second move would be.
    EXPECT_EQ(ann.take().back(), "278/3 0 1 1 2 1 110 20 83 202 0 0 0 0");

    play({"h2h9"});
    ann.request(ASK_UNDO);
    bob.move("i9h9");
    bob.request(ANSWER_UNDO, {1});
    // Bob moved before he agreed, so his move goes back as well. The latest comes first: rook 201
    // from 82 to 83 taking 110, then the cannon's move as before. Undone in that order, they give
    // the opening board.
    EXPECT_EQ(ann.take().back(), "278/3 0 1 1 2 1 201 82 83 110 110 20 83 202");
    EXPECT_EQ(logic.lobby.tableOf(ann.id)->game()->referee.board(), red_down_game90);
}

TEST_F(Playing, ABoardThatCannotTakeTheMoveBackIsSentAgain) {
    play({"h2h9"});
    // Bob's board is loaded anew after the move and so does not know what stood there before. He
    // gets the whole game again after the undo, while 278/3 is enough for Ann.
    bob.say({CLIENT_MSG_SYNCHRODATA}, {1});
    ann.request(ASK_UNDO);
    bob.request(ANSWER_UNDO, {1});
    EXPECT_EQ(ann.takeCommands(), "278/1 278/3");
    EXPECT_EQ(bob.takeCommands(), "281 278/2 278/3 281");
}

TEST_F(Playing, ARequestLapsesAfterTwoMovesOrAReconnection) {
    ann.request({CLIENT_MSG_DRAW1});
    forget();
    play({"h2e2", "a9a8"});
    ann.request({CLIENT_MSG_DRAW1});
    // An open request would have been answered with -4.
    EXPECT_EQ(ann.take(), Lines{"272 0"});

    bob.vanish();
    bob.comeBack();
    bob.request({CLIENT_MSG_DRAW2}, {1});
    // Ann hears of Bob's going and coming but of no agreed draw: his return ended her request, and
    // his answer came to nothing.
    EXPECT_EQ(ann.takeCommands(), "280 280");
}

TEST_F(Playing, AReturnerGetsTheWholeGame) {
    logic.pass(3s);
    bob.vanish();
    ann.request({CLIENT_MSG_DRAW1});
    ann.move("h2h9");
    logic.pass(70s);
    bob.comeBack();
    // Bob was away for 70 seconds of his own turn, so 70 are used and 50 of the 120 for this move
    // are left. The board has 31 pieces, as Ann's move took one.
    EXPECT_EQ(bob.take(), (Lines{"282 0 2 1",
                                 "281 0 1 3 1200 120 60 2 2 4 2 70 50 0 1 1 Ann 4 1000 1 1 0 0 0 0 3 120 60 "
                                 "[101..209 x31] 110 20 83 棋童 3 1 3 2 1 1 1 0"}));
    // This makes 100 seconds since Bob was cut off, more than the 90 allowed. Nothing happens, as
    // his return stopped that count.
    logic.pass(30s);
    EXPECT_EQ(ann.take(), (Lines{"280 5 90", "272 -5", "262 0 110 20 83 3 1 3", "280 7"}));
}

TEST_F(Playing, ANewerConnectionTakesOverWithAPlainLogin) {
    Player again(logic, "Bob");
    again.say(requests::roomLogin(bob.id));
    again.say({CLIENT_MSG_SYNCHRODATA}, {0});
    EXPECT_THAT(again.take(), ElementsAre(StartsWith("256 1"), StartsWith("281 0 1 2")));

    // The older game is told to leave. Closing its connection would only make it come back.
    bob.say({CLIENT_MSG_HEART}, {1});
    // The older connection no longer speaks for the player, so this leaves the table as it is.
    bob.request({CLIENT_MSG_LEAVE});
    EXPECT_EQ(bob.take(), (Lines{"280 10", "282 -8 2 0"}));
    EXPECT_FALSE(bob.closed);

    // Nor does its end count as an absence: Ann's move simply reaches the newer connection.
    bob.vanish();
    ann.move("h2e2");
    EXPECT_EQ(again.takeCommands(), "262");
}

TEST_F(Playing, WhoeverHasBeenAwayLongerLoses) {
    bob.vanish();
    logic.pass(10s);
    ann.vanish();
    logic.pass(10s);
    forget();
    ann.comeBack();
    // Bob has been gone for 20 seconds, so 70 of his 90 are left. They kept running while Ann was
    // away too, and at 90 he loses although she was also absent for a time.
    EXPECT_EQ(ann.take().back(), "280 12 70");
    logic.pass(69s);
    EXPECT_EQ(ann.take(), Lines{});
    logic.pass(1s);
    EXPECT_THAT(ann.take(), ElementsAre(gameEnd(FLAG_RED, ENDTYPE_LEAVE), "258 0 2 1 1 1 1 5 2"));
    bob.say({CLIENT_MSG_RELOGIN}, {1});
    EXPECT_EQ(bob.take(), Lines{"282 -2 2 1"});
}

TEST_F(Playing, TheBackgroundCountsAsAway) {
    bob.say({CLIENT_MSG_HOMEPRESS}, {1, 2});
    logic.pass(89s);
    // Back one second before the limit. The 10 seconds that follow take him past 90 and end
    // nothing, and the -1 tells Ann that the count has stopped.
    bob.say({CLIENT_MSG_HOMEPRESS}, {1, 0});
    logic.pass(10s);
    EXPECT_EQ(ann.take(), (Lines{"283 0 1 90 2", "283 0 1 -1 2"}));

    bob.say({CLIENT_MSG_HOMEPRESS}, {1, 2});
    play({"h2e2"});
    logic.pass(60s);
    // Being cut off while in the background starts no new count: 60 seconds are gone, so Ann is
    // told 30.
    bob.vanish();
    logic.pass(30s);
    EXPECT_THAT(ann.take(), ElementsAre("280 5 30", gameEnd(FLAG_RED, ENDTYPE_LEAVE), StartsWith("258")));
}

TEST_F(Playing, TheOpponentHearsOfAbsencesOnlyAsOftenAsAPersonHasThem) {
    for (int press = 0; press < 20; ++press) bob.say({CLIENT_MSG_HOMEPRESS}, {1, 2});
    EXPECT_EQ(ann.take(), Lines{"283 0 1 90 2"});
    EXPECT_EQ(bob.take().size(), 20);

    // This starts with a return and ends, at press 19, with going away. By then the pace is used
    // up: the last Ann hears is a return, and 90 seconds later the game has not ended.
    for (int press = 0; press < 20; ++press) bob.say({CLIENT_MSG_HOMEPRESS}, {1, press % 2 == 0 ? 0 : 2});
    const Lines heard = ann.take();
    EXPECT_GE(heard.size(), 2);
    EXPECT_LE(heard.size(), 10);
    EXPECT_EQ(heard.back(), "283 0 1 -1 2");
    logic.pass(90s);
    EXPECT_EQ(ann.takeCommands(), "");
}

TEST_F(Playing, TheOpponentHearsOfCutsOnlyAsOftenAsAPersonHasThem) {
    for (int cut = 0; cut < 20; ++cut) {
        bob.vanish();
        bob.comeBack();
    }
    const Lines heard = ann.take();
    // Five of the twenty cuts are told, each with its return. The last line is a return, so Ann is
    // not left waiting for someone who is there.
    EXPECT_EQ(std::ranges::count(heard, "280 5 90"), 5);
    EXPECT_EQ(std::ranges::count(heard, "280 7"), 5);
    EXPECT_EQ(heard.back(), "280 7");

    // A cut that lasts is told as soon as the pace allows, with the time that is left.
    bob.vanish();
    EXPECT_EQ(ann.take(), Lines{});
    logic.pass(1s);
    EXPECT_EQ(ann.take(), Lines{"280 5 89"});
    bob.comeBack();
    EXPECT_EQ(ann.take(), Lines{"280 7"});
}

TEST_F(Playing, ANewGameRenewsNoGoingAway) {
    const auto awayAndBack = [this] {
        for (int press = 0; press < 10; ++press) bob.say({CLIENT_MSG_HOMEPRESS}, {1, press % 2 == 0 ? 2 : 0});
        return std::ranges::count_if(ann.take(),
                                     [](const std::string& line) { return line.starts_with("283"); });
    };
    EXPECT_EQ(awayAndBack(), 10);
    bob.request({CLIENT_MSG_LEAVE});
    start();
    // The five goings away of the first game used up the allowance, and a new game does not refill
    // it. One second gives back one, which makes two lines with its return.
    EXPECT_EQ(awayAndBack(), 0);
    logic.pass(1s);
    EXPECT_EQ(awayAndBack(), 2);
}

TEST_F(Playing, AGameIsGivenUpFromTheHall) {
    ann.vanish();
    ann.say({CLIENT_MSG_RELOGIN}, {1});
    ann.say({CLIENT_MSG_GIVEUP}, {1});
    // Bob gets the end at once instead of after the 90 seconds that he was first told.
    EXPECT_EQ(ann.take(), (Lines{"282 0 1 1", "265 0"}));
    EXPECT_THAT(bob.take(), ElementsAre("280 5 90", gameEnd(FLAG_BLACK, ENDTYPE_LEAVE), StartsWith("258")));
}

TEST_F(Playing, ScoresStayWithinWhatAFieldHolds) {
    // Ann would reach 1000 + 3200 * 10 = 33000, above what a signed 16-bit field holds, and Bob is
    // down to 0 after 100 games. Each game needs a key of its own, as a result is counted once per
    // key.
    for (int game = 0; game < 3200; ++game) logic.accounts.recordOnce({ann.id, bob.id}, std::to_string(game));
    EXPECT_EQ(logic.accounts.profile(ann.id).score, 32767);
    EXPECT_EQ(logic.accounts.profile(bob.id).score, 0);
}

/// Another program holds the database while a game ends.
class Storing : public testing::Test {
protected:
    void SetUp() override {
        ann.enterReady(GAME_TYPE_TEN);
        bob.enterReady(GAME_TYPE_TEN);
        ann.take();
        bob.take();
        // The game has to be under way before the lock is taken. The surrender then ends it on the
        // board, but 261 is held back, so each test begins with Bob's win waiting to be stored.
        otherWriter.exec("BEGIN IMMEDIATE");
        ann.request({CLIENT_MSG_SURRENDER1});
        EXPECT_EQ(ann.takeCommands(), "275 277");
        EXPECT_EQ(bob.takeCommands(), "276 277");
    }

    // Declared first and so destroyed last, after everything that has the database open.
    const ScratchFolder folder;
    const std::string database = folder / "server.db";
    // Held by pointer so that a test can end the server and start another on the same file. The
    // players refer to it, so after a reset only their ids may still be used.
    std::unique_ptr<Logic> logic = std::make_unique<Logic>(database);
    Player ann{*logic, "Ann"};
    Player bob{*logic, "Bob"};
    Player carl{*logic, "Carl"};
    SQLite::Database otherWriter{database, SQLite::OPEN_READWRITE};
};

TEST_F(Storing, TheEndWaitsUntilTheResultIsStored) {
    bob.move("a9a8");
    bob.request({CLIENT_MSG_START});
    logic->pass(1min);
    // The table is not free for a new game while the result waits. The move before it gets no
    // answer.
    EXPECT_EQ(bob.take(), Lines{"259 -4"});
    EXPECT_EQ(ann.take(), Lines{});

    // Nothing was written in this transaction; ending it just releases the lock, and within the
    // next minute the server tries again.
    otherWriter.exec("COMMIT");
    logic->pass(1min);
    EXPECT_THAT(bob.take(), ElementsAre(gameEnd(FLAG_BLACK, ENDTYPE_SURRENDER)));
    EXPECT_THAT(ann.take(), ElementsAre(gameEnd(FLAG_BLACK, ENDTYPE_SURRENDER)));
    EXPECT_EQ(logic->accounts.profile(bob.id).score, 1010);
}

TEST_F(Storing, ThePlayersMayLeaveAndPlayOnElsewhereMeanwhile) {
    ann.request({CLIENT_MSG_LEAVE});
    EXPECT_EQ(ann.takeCommands(), "258");
    EXPECT_EQ(bob.takeCommands(), "258");
    // A new login takes Bob from the old table too.
    bob.enterReady(GAME_TYPE_TEN);
    ann.enterReady(GAME_TYPE_TEN);
    EXPECT_THAT(ann.take(), Contains(StartsWith("260 0 2 4 1 4 2 2")));
    bob.request({CLIENT_MSG_SURRENDER1});
    bob.take();
    ann.take();

    // Both results are stored in one go, the first game's before the second's.
    otherWriter.exec("COMMIT");
    logic->pass(1min);
    // Bob won the first game and lost this one, 1010 - 10 = 1000, and Ann went from 990 to 1000.
    // The end of the first game is no longer sent to them, as both have left its table.
    const auto secondEnd = StartsWith("261 2 4 2 5 1 5 2 -10 1000 1 10 1000 1 棋童 棋童 3");
    EXPECT_THAT(ann.take(), ElementsAre(secondEnd));
    EXPECT_THAT(bob.take(), ElementsAre(secondEnd));
    EXPECT_EQ(logic->accounts.profile(bob.id).wins, 1);
    EXPECT_EQ(logic->accounts.profile(bob.id).losses, 1);
    EXPECT_EQ(logic->accounts.profile(ann.id).score, 1000);
}

TEST_F(Storing, TheNextEndShowsItsOwnChangeAlsoWhenTheLateOneIsStoredDuringIt) {
    ann.request({CLIENT_MSG_LEAVE});
    bob.enterReady(GAME_TYPE_TEN);
    ann.enterReady(GAME_TYPE_TEN);
    otherWriter.exec("COMMIT");
    logic->pass(1min);
    EXPECT_EQ(logic->accounts.profile(bob.id).score, 1010);
    bob.take();
    ann.take();

    bob.request({CLIENT_MSG_SURRENDER1});
    // Bob started this game with a stored 1000 and ends it with 1000, since his late win came in
    // between. Comparing the two scores would show a change of 0, not the -10 of this game.
    const auto secondEnd = StartsWith("261 2 4 2 5 1 5 2 -10 1000 1 10 1000 1 棋童 棋童 3");
    EXPECT_THAT(ann.take(), Contains(secondEnd));
    EXPECT_THAT(bob.take(), Contains(secondEnd));
}

TEST_F(Storing, WhoStaysGetsTheEndOfAGameThatTheOtherLeft) {
    ann.vanish();
    EXPECT_EQ(bob.takeCommands(), "258");
    otherWriter.exec("COMMIT");
    logic->pass(1min);
    // Ann's seat is shown as empty, with zeros, but her score still comes along.
    EXPECT_THAT(bob.take(), ElementsAre(StartsWith("261 1 1 0 0 2 5 2 -10 990 1 10 1010 1 棋童 棋童 3")));
}

TEST(StoringWhileAway, OneWhoComesBackIsAsFreeAsAfterAnyEnd) {
    // The same steps with the result stored at once and with it waiting. Bob must not notice any
    // difference.
    for (const bool held : {false, true}) {
        const ScratchFolder folder;
        const std::string database = folder / "server.db";
        Logic logic(database);
        Player ann(logic, "Ann");
        Player bob(logic, "Bob");
        SQLite::Database otherWriter{database, SQLite::OPEN_READWRITE};
        ann.enterReady(GAME_TYPE_TEN);
        bob.enterReady(GAME_TYPE_TEN);
        bob.vanish();
        if (held) otherWriter.exec("BEGIN IMMEDIATE");
        ann.request({CLIENT_MSG_SURRENDER1});
        // Ann gets the end here in one run and after the last minute in the other, so both takes
        // are joined before the check.
        Lines annSaw = ann.take();
        bob.take();

        bob.comeBack();
        EXPECT_EQ(bob.take(), (Lines{"282 -2 2 1", "282 -2 2 0"})) << held;
        bob.say({CLIENT_MSG_COMEIN}, {0});
        bob.request({CLIENT_MSG_START});
        EXPECT_EQ(bob.takeCommands(), "257 259") << held;
        EXPECT_NE(logic.lobby.tableOf(bob.id), logic.lobby.tableOf(ann.id)) << held;

        if (held) otherWriter.exec("COMMIT");
        logic.pass(1min);
        EXPECT_EQ(logic.accounts.profile(bob.id).wins, 1) << held;
        std::ranges::copy(ann.take(), std::back_inserter(annSaw));
        EXPECT_THAT(annSaw, Contains(AllOf(StartsWith("261 1"), HasSubstr(" 2 -10 990 1 10 1010 1 "))))
            << held;
    }
}

TEST_F(Storing, WhoStaysSeesTheScoresJustAfterTheGameThoughTheOtherHasPlayedOnSince) {
    ann.request({CLIENT_MSG_LEAVE});
    ann.enterReady(GAME_TYPE_TEN);
    carl.enterReady(GAME_TYPE_TEN);
    carl.request({CLIENT_MSG_SURRENDER1});
    bob.take();
    ann.take();

    otherWriter.exec("COMMIT");
    logic->pass(1min);
    // By the time both results are stored Ann has 1000 again from her win over Carl. Bob is still
    // shown the 990 that she had after their game.
    EXPECT_THAT(bob.take(), ElementsAre(StartsWith("261 1 1 0 0 2 5 2 -10 990 1 10 1010 1 棋童 棋童 3")));
    EXPECT_THAT(ann.take(), ElementsAre(StartsWith("261 2 4 1 5 3 5 1 10 1000 1 -10 990 1 棋童 棋童 3")));
}

TEST_F(Storing, ResultsStillWaitingWhenTheServerEndsAreStoredAtTheNextStartOnce) {
    ann.request({CLIENT_MSG_LEAVE});
    bob.enterReady(GAME_TYPE_TEN);
    ann.enterReady(GAME_TYPE_TEN);
    ann.request({CLIENT_MSG_DRAW1});
    bob.request({CLIENT_MSG_DRAW2}, {1});
    EXPECT_THAT(bob.takeCommands(), EndsWith("273 274"));

    // The server ends before the lock is released, so neither result can have reached the
    // database.
    logic.reset();
    otherWriter.exec("COMMIT");
    // The first start stores the win and the draw; the second must not count them again.
    for (int start = 0; start < 2; ++start) {
        Logic restarted(database);
        const Profile winner = restarted.accounts.profile(bob.id);
        const Profile loser = restarted.accounts.profile(ann.id);
        EXPECT_EQ(std::tuple(winner.wins, winner.draws, loser.losses, loser.draws), std::tuple(1, 1, 1, 1));
    }
}

TEST_F(Storing, AResultThatWaitsIsOnTheDiskWithItsFileNameOnceItIsKept) {
    const std::filesystem::path file = Results::fileBeside(database);
    // The folder has to be synced as well, since it holds the name of a new file. Without that a
    // crash could leave the contents on the disk with no name to find them by.
    EXPECT_THAT(synced(), testing::IsSupersetOf({file.string(), file.parent_path().string()}));
}

TEST_F(Storing, AResultLeavesItsFileOnlyOnceTheDatabaseHasItOnTheDisk) {
    forgetSynced();
    otherWriter.exec("COMMIT");
    logic->pass(1min);
    EXPECT_FALSE(std::filesystem::exists(Results::fileBeside(database)));
    // SQLite writes a commit to this log first. If the results file went before the log was
    // synced, a power cut could lose the result from both.
    EXPECT_THAT(synced(), Contains(database + "-wal"));
}

TEST_F(Storing, ALineCutShortByACrashSpoilsNoResultAfterItAndIsKeptAside) {
    const std::string file = Results::fileBeside(database);
    const std::string cut = fmt::format("0123456789abcdef {} {} wi", bob.id, ann.id);
    // The line breaks off within the word win and has no newline. The stream is a temporary and
    // closes at the semicolon, so the text is in the file before the server adds the next result,
    // which has to begin on a line of its own.
    std::ofstream(file, std::ios::app) << cut;
    ann.request({CLIENT_MSG_LEAVE});
    bob.enterReady(GAME_TYPE_TEN);
    ann.enterReady(GAME_TYPE_TEN);
    bob.request({CLIENT_MSG_SURRENDER1});

    logic.reset();
    otherWriter.exec("COMMIT");
    for (int start = 0; start < 2; ++start) {
        Logic restarted(database);
        EXPECT_EQ(restarted.accounts.profile(ann.id).wins, 1);
        EXPECT_EQ(restarted.accounts.profile(bob.id).wins, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    std::ifstream aside(file + ".unreadable");
    const std::string kept(std::istreambuf_iterator<char>(aside), {});
    EXPECT_THAT(kept, testing::HasSubstr(cut + "\n"));
    EXPECT_EQ(std::ranges::count(kept, '\n'), 3);
}

TEST_F(Storing, AResultsFileThatAnEditorSavedIsReadWhole) {
    const std::string file = Results::fileBeside(database);
    logic.reset();
    // This replaces the result that was waiting, so Bob's win comes from this text: a key, the
    // winner, the loser and the outcome. Blank lines, carriage returns, tabs and a missing last
    // newline must neither hide a result nor count as unreadable.
    std::ofstream(file, std::ios::trunc)
        << fmt::format("\r\n 0123456789abcdef {} {} win\r\n\n\tfedcba9876543210\t{}\t{}\tdraw", bob.id,
                       ann.id, ann.id, bob.id);
    otherWriter.exec("COMMIT");
    Logic restarted(database);
    const Profile winner = restarted.accounts.profile(bob.id);
    EXPECT_EQ(std::tuple(winner.wins, winner.draws), std::tuple(1, 1));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".unreadable"));
}

TEST_F(Storing, AResultIsCountedOnceWhenItsFileOutlivesItsStoring) {
    const std::string kept = folder / "kept";
    std::filesystem::copy_file(Results::fileBeside(database), kept);
    otherWriter.exec("COMMIT");
    logic->pass(1min);
    EXPECT_EQ(logic->accounts.profile(bob.id).wins, 1);
    EXPECT_FALSE(std::filesystem::exists(Results::fileBeside(database)));

    // As a stop just before the file was removed would leave it.
    logic.reset();
    std::filesystem::copy_file(kept, Results::fileBeside(database));
    // Each round starts a server and ends it with the statement. The key of the result is in the
    // database already, so the file that was put back adds no second win.
    for (int start = 0; start < 2; ++start) EXPECT_EQ(Logic(database).accounts.profile(bob.id).wins, 1);
}

TEST(Results, AResultStoredAtOnceIsStoredByItsKeyToo) {
    const ScratchFolder folder;
    const std::string database = folder / "server.db";
    Logic logic(database);
    Player ann{logic, "Ann"};
    Player bob{logic, "Bob"};
    ann.enterReady(GAME_TYPE_TEN);
    bob.enterReady(GAME_TYPE_TEN);
    ann.request({CLIENT_MSG_SURRENDER1});
    EXPECT_EQ(logic.accounts.profile(bob.id).wins, 1);
    SQLite::Database reader(database);
    // With no lock in the way the result never has to wait, yet its key must be noted here too, or
    // a later copy of it could not be recognised.
    EXPECT_EQ(reader.execAndGet("SELECT COUNT(*) FROM recorded_result").getInt(), 1);
}

TEST(Referee, AGameThatFillsTheHistoryIsDrawn) {
    const std::string_view shuffle[] = {"a0a1", "a9a8", "a1a0", "a8a9"};
    Referee referee;
    ChessMap90 board = red_down_game90;
    while (!referee.outcome()) {
        // The assertion also ends the loop: a refused move would leave the game without an outcome
        // for ever.
        ASSERT_EQ(referee.play(referee.toMove(), requests::play(board, shuffle[referee.movesMade() % 4])),
                  Verdict::Made);
    }
    // The last of these moves is still made, and it is the one that brings the draw.
    EXPECT_EQ(referee.movesMade(), 1023);
    EXPECT_EQ(referee.outcome()->winner, FLAG_NONE);
}

}  // namespace
}  // namespace xq::server
