/*
 * Runs the app's hall client against loopback servers and checks both what it writes and which
 * events it raises. In the first fixture a keep-alive closes each exchange: the client answers it
 * with the same bytes, so once the answer is in, everything sent before it has been read. The
 * later fixtures hold the listener themselves and drop connections, to see when the client tries
 * again, when it gives up with ConnectFailed and what becomes of the dialog that tells of the
 * wait.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "online/byte_peer.h"
#include "online/bytes.h"
#include "online/hall/hall_messages.h"
#include "online/hall/hall_socket.h"
#include "online/online_test.h"
#include "rules/to_int.h"
#include "ui/progress_dialog.h"

namespace xq::test {
namespace {

const std::string KEEP_ALIVE = bytes("'XQ' 00000000 0101 0000 01 01 03 00");
// The leading blank lets it follow a result code. 0021 is server 33, c351 port 50001, 0003 the
// game type and 0124 table 292; the closing 0005 turns up as coins in the answer to a quick start.
const std::string ROOM_ADDRESS = " 0000 0021 0004'room' c351 0003 0124 000003e9 0005";

class Hall : public OnlineTest {
protected:
    Hall() {
        // The account names port 1, so the test server's port has to be in place before the socket
        // opens.
        me().setLadderServerPort(server.port());
        HallSocket::open();
        EXPECT_TRUE(waitForIo(HallSocket::isConnected));
    }

    /// All that the client has written since the last call. By then it has also read all that was sent.
    std::string sent() {
        server.send(KEEP_ALIVE);
        return server.takeUpTo(*this, KEEP_ALIVE);
    }

    /// What the client did about a packet.
    std::string receive(int cmd, const std::string& body) {
        server.send(packet(cmd, 0, body));
        // Waits until the packet has been read, so that its effects are in heard; what the client
        // wrote meanwhile is thrown away.
        sent();
        return heard.take();
    }

    static std::string match() {
        return fmt::format("server {} at {}:{} type {} table {} coins {}", me().getSvid(),
                           me().getRoomDomain(), me().getRoomPort(), toInt(me().getGameType()),
                           me().getLtid(), me().getMoneyType());
    }

    BytePeer server;
};

TEST_F(Hall, WritesEveryRequest) {
    // The login goes out without a request from the test. 000b counts the 11 characters of the
    // nickname abcdefghij, cut to eight and three dots; 0011 is server 17, 0038 the 56 bytes of
    // JSON and 000004b0 the score 1200.
    EXPECT_EQ(sent(), packet(1, 1,
                             "000003e9 000b'abcdefgh...' 0004 01 0011 0000"
                             R"(0038'{"bid":"A_203_youke_zavik","money":77,"version":"1.0.0"}' 000004b0)"));

    me().setGameType(GAME_TYPE_TEN);
    processer<HallGameInfoProc>().doRequest();
    EXPECT_EQ(sent(), packet(3, 1, "000003e9 0004 0002 0011"));
    processer<HallNumQuery>().doRequest();
    EXPECT_EQ(sent(), packet(5, 0, "00000000"));
    processer<HallQuickStartProc>().doRequest();
    EXPECT_EQ(sent(), packet(7, 1, "000003e9 0004"));
    processer<HallCancelMatchProc>().doRequest();
    EXPECT_EQ(sent(), packet(8, 0, "000003e9"));
}

TEST_F(Hall, TheLoginAnswerEndsTheWaitAndTellsOfAnUnfinishedGame) {
    EXPECT_TRUE(showsText("正在连接游戏大厅..."));
    EXPECT_EQ(receive(1, "0000 0002'ok' 000003e9 01 001e"), "");
    EXPECT_FALSE(showsText("正在连接游戏大厅..."));
    EXPECT_EQ(me().getMatchTime(), 30);

    // The account has table 0, so the first answer raised no event. With a table set, the same
    // kind of answer reports the unfinished game.
    me().setTid(291);
    EXPECT_EQ(receive(1, "0000 0000 000003e9 01 0000"), "online_hall_relogin_event");
    EXPECT_EQ(me().getMatchTime(), std::nullopt);
    EXPECT_TRUE(HallSocket::isConnected());
    // Refused, the hall can serve no game, unfinished or new.
    EXPECT_EQ(receive(1, "fff8 0000"), "");
    EXPECT_FALSE(HallSocket::isConnected());
}

TEST_F(Hall, TheLoginAnswerLeavesTheWaitOfAnotherRequest) {
    ProgressDialog::show("正在检测版本信息...", true);
    EXPECT_EQ(receive(1, "0000 0000 000003e9 01 001e"), "");
    EXPECT_TRUE(showsText("正在检测版本信息..."));
}

TEST_F(Hall, StoresAMatchWhateverItsCode) {
    processer<HallGameInfoProc>().doRequest();
    // The body ends in 0005, yet the coins stay 0: the answer to this request does not set them,
    // unlike the one to a quick start.
    EXPECT_EQ(receive(3, "0000" + ROOM_ADDRESS), "online_match_event 0");
    EXPECT_EQ(match(), "server 33 at room:50001 type 3 table 292 coins 0");

    processer<HallQuickStartProc>().doRequest();
    // fffd is the code -3, and the address is stored all the same: 0022 is server 34, 0050 port 80
    // and 0125 table 293.
    EXPECT_EQ(receive(7, "fffd 0000 0022 0001'x' 0050 0001 0125 000003e9 0005"), "online_match_event -3");
    EXPECT_EQ(match(), "server 34 at x:80 type 1 table 293 coins 5");
    EXPECT_EQ(receive(7, "0000" + ROOM_ADDRESS), "") << "one request has one answer";
}

TEST_F(Hall, IgnoresAMatchThatNobodyWaitsFor) {
    EXPECT_EQ(receive(3, "0000" + ROOM_ADDRESS), "");

    processer<HallQuickStartProc>().doRequest();
    // The cancel takes effect before it is answered, so a match that crosses it on the way is
    // dropped.
    processer<HallCancelMatchProc>().doRequest();
    EXPECT_EQ(receive(7, "0000" + ROOM_ADDRESS), "");
    EXPECT_EQ(receive(8, "0000 0000"), "");

    processer<HallGameInfoProc>().doRequest();
    me().setGameType(GAME_TYPE_COMPUTER);
    EXPECT_EQ(receive(3, "0000" + ROOM_ADDRESS), "");
    EXPECT_EQ(match(), "server 17 at :0 type 5 table 0 coins 0");
}

TEST_F(Hall, KeepsPlayerCountsBetweenAnswers) {
    // Three pairs of game type and count: type 1 has 120 (78), type 3 has 45 (2d), and type 9 does
    // not show in the event. Type 2 is missing, hence the question mark.
    EXPECT_EQ(receive(5, "0000 0000 0003 0001 00000078 0009 00000001 0003 0000002d"),
              "online_player_num_query_event 120/?/45");
    // The code 2 is a failure, so its 0 for type 1 is not stored and the next answer still gives
    // 120.
    EXPECT_EQ(receive(5, "0002 0000 0001 0001 00000000"), "");
    EXPECT_EQ(receive(5, "0000 0000 0001 0002 00000007"), "online_player_num_query_event 120/7/45");
}

TEST_F(Hall, SurvivesAnyBytesAndDropsRoomMessages) {
    EXPECT_EQ(receive(280, "0005 0002'90'"), "");

    Noise noise;
    for (int round = 0; round < 20; ++round) {
        processer<HallQuickStartProc>().doRequest();
        for (const int cmd : {1, 2, 3, 4, 5, 7, 8, 49, 256, 260, 262, 281, 65535}) {
            // The header is made after the damage, so its length fits the body and the stream
            // stays in step; only the contents are nonsense.
            server.send(frame(cmd, noise.below(3), noise.damage(bytes("0000" + ROOM_ADDRESS))));
        }
        sent();
    }
    heard.take();
    EXPECT_EQ(receive(1, "0000 0000 000003e9 01 001e"), "");
    EXPECT_EQ(me().getMatchTime(), 30);
}

TEST_F(Hall, LogsAFloodOfUnknownPacketsOnceInAWhile) {
    std::string flood;
    for (int i = 0; i < 1000; ++i) flood += packet(9999, 0, "");
    // Capturing starts before the flood and ends after sent, when all 1000 packets have been read,
    // so the log is complete.
    testing::internal::CaptureStderr();
    server.send(flood);
    sent();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LE(std::ranges::count(log, '\n'), 4) << log;
    EXPECT_THAT(log, testing::HasSubstr("dropped 1000 packets with command 9999"));
}

TEST_F(Hall, CountsAsConnectedUntilAConnectionFails) {
    HallSocket::close();
    EXPECT_TRUE(HallSocket::isConnected());

    me().setLadderServerPort(0);
    HallSocket::open();
    ASSERT_TRUE(waitFor([] { return !HallSocket::isConnected(); }));
    EXPECT_EQ(heard.take(), "ConnectFailed");
}

using HallLost = OnlineTest;

TEST_F(HallLost, TheWaitForTheLoginEndsWhenTheHallIsGivenUp) {
    const LoopbackListener hall;
    me().setLadderServerPort(hall.port());
    HallSocket::open();
    {
        // The hall takes the login and closes without a word.
        const LoopbackConnection connection = hall.accept();
        ASSERT_TRUE(waitFor([this] { return showsText("正在连接游戏大厅..."); }));
        // Refusing comes before the connection closes at the end of the block, so an attempt to
        // reconnect finds nobody to take it.
        hall.refuse();
    }
    ASSERT_TRUE(waitFor([this] { return heard.take().find("ConnectFailed") != std::string::npos; }));
    EXPECT_FALSE(showsText("正在连接游戏大厅..."));
}

TEST_F(HallLost, AFailedConnectionLeavesTheWaitOfAnotherRequest) {
    const LoopbackListener hall;
    me().setLadderServerPort(hall.port());
    HallSocket::open();
    {
        const LoopbackConnection connection = hall.accept();
        ASSERT_TRUE(waitFor([this] { return showsText("正在连接游戏大厅..."); }));
        ProgressDialog::show("正在检测版本信息...", true);
        hall.refuse();
    }
    ASSERT_TRUE(waitFor([this] { return heard.take().find("ConnectFailed") != std::string::npos; }));
    EXPECT_TRUE(showsText("正在检测版本信息..."));
}

/// Here a connection must serve for an hour before it counts as a good one.
class HallThatDrops : public OnlineTest {
protected:
    HallThatDrops() : OnlineTest({.settleTime = 1h}) {}
};

TEST_F(HallThatDrops, IsGivenUpAndLeavesNoWaitBehind) {
    const LoopbackListener hall;
    me().setLadderServerPort(hall.port());
    for (const std::string& last : {std::string("X"), packet(1, 0, "0000 0000 000003e9 01 001e")}) {
        HallSocket::open();
        int dropped = 0;
        for (LoopbackConnection connection = hall.accept(); connection && dropped < 20;
             connection = hall.accept(1s), ++dropped) {
            ASSERT_TRUE(waitFor([this] { return showsText("正在连接游戏大厅..."); }));
            connection.write(last);
            // Only the login answer ends the wait here; after the lone X it stays up until the
            // hall is given up.
            if (last.size() > 1) {
                ASSERT_TRUE(waitFor([this] { return !showsText("正在连接游戏大厅..."); }));
            }
        }
        ASSERT_LT(dropped, 20) << "tried for ever";
        ASSERT_TRUE(waitFor([this] { return heard.take().find("ConnectFailed") != std::string::npos; }));
        EXPECT_FALSE(showsText("正在连接游戏大厅..."));
    }
}

/// A hall that lets the player in and drops him a while later. Its connections count as good ones at once
/// when they have served the player.
class HallThatDropsLater : public OnlineTest {
protected:
    static constexpr std::string_view WAIT = "正在连接游戏大厅...";

    explicit HallThatDropsLater(const AppOptions& options = {}) : OnlineTest(options) {
        me().setLadderServerPort(hall.port());
    }

    // Seeing the dialog first makes sure that the login is under way before it is answered, and
    // its closing shows that the answer was read.
    LoopbackConnection letIn() {
        LoopbackConnection connection = hall.accept();
        EXPECT_TRUE(connection);
        EXPECT_TRUE(waitFor([this] { return showsText(WAIT); }));
        connection.write(packet(1, 0, "0000 0000 000003e9 01 001e"));
        EXPECT_TRUE(waitFor([this] { return !showsText(WAIT); }));
        return connection;
    }

    // Returns nothing because ASSERT_TRUE needs a void function. The answer is searched, not
    // compared, since the login may still be unread in front of it.
    void keepAlive(LoopbackConnection& connection) {
        connection.write(KEEP_ALIVE);
        std::string answer;
        ASSERT_TRUE(waitFor([&] {
            answer += connection.read(0ms);
            return answer.find(KEEP_ALIVE) != std::string::npos;
        }));
    }

    /// Drops the player, and tells whether the app comes back rather than give up.
    bool comesBack(LoopbackConnection connection) {
        connection = LoopbackConnection();
        LoopbackConnection again;
        std::string calls;
        EXPECT_TRUE(waitFor([&] {
            calls += heard.take();
            if (!again) again = hall.accept(0ms);
            return again || calls.find("ConnectFailed") != std::string::npos;
        }));
        // The new connection closes when the function returns, so a letIn that follows takes a
        // further attempt of the app.
        return static_cast<bool>(again);
    }

    LoopbackListener hall;
};

TEST_F(HallThatDropsLater, IsTriedAgainOnlyOnceItHasServedThePlayer) {
    HallSocket::open();
    LoopbackConnection connection = letIn();
    keepAlive(connection);
    advance(59s);
    keepAlive(connection);
    EXPECT_FALSE(comesBack(std::move(connection))) << "a login and keep-alives for less than a minute";

    // Once given up, the hall has to be opened again. After the next drop the app returns by
    // itself, so the last letIn needs no open.
    HallSocket::open();
    connection = letIn();
    advance(61s);
    keepAlive(connection);
    EXPECT_TRUE(comesBack(std::move(connection))) << "keep-alives for a minute";

    connection = letIn();
    processer<HallQuickStartProc>().doRequest();
    connection.write(packet(7, 0, "0000" + ROOM_ADDRESS));
    // The match comes moments after the login, so it is the match and not the minute that makes
    // this connection count.
    ASSERT_TRUE(waitFor([this] { return heard.take() == "online_match_event 0"; }));
    EXPECT_TRUE(comesBack(std::move(connection))) << "a match";
}

/// Here the socket's own wait after a confirmed login is an hour, so only the hall's minute can count.
class HallThatDropsAfterItsMinute : public HallThatDropsLater {
protected:
    HallThatDropsAfterItsMinute() : HallThatDropsLater({.settleTime = 1h}) {}
};

TEST_F(HallThatDropsAfterItsMinute, IsTriedAgainOnceAMinuteHasPassedSinceTheLogin) {
    // As the real hall does it: a keep-alive at the login and the next one half a minute after the minute.
    for (const auto& [held, tried] : {std::pair{59s, false}, {61s, true}}) {
        HallSocket::open();
        LoopbackConnection connection = letIn();
        keepAlive(connection);
        // No keep-alive follows, so the time since the login decides alone: 59 s are too few and
        // 61 s are enough.
        advance(held);
        EXPECT_EQ(comesBack(std::move(connection)), tried) << held.count() << " s after the login";
    }
}

TEST_F(HallThatDropsLater, ShowsNoWaitOverAGameAgainstTheComputer) {
    me().setGameType(GAME_TYPE_COMPUTER);
    HallSocket::open();
    LoopbackConnection connection = hall.accept();
    ASSERT_TRUE(connection);
    std::string login;
    // A connection can be accepted before the app has acted on it. Once 14 bytes, the length of a
    // header, have come in, the login is being written and a wait would be in sight.
    ASSERT_TRUE(waitFor([&] {
        login += connection.read(0ms);
        return login.size() >= packet(1, 1, "").size();
    }));
    EXPECT_FALSE(showsText(WAIT));
}

}  // namespace
}  // namespace xq::test
