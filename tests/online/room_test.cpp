/*
 * Drives the room's message handlers through a real socket connected to a local peer, and checks
 * both directions byte by byte. For incoming messages the peer sends a packet, the socket's event
 * hands it to the handlers, and these change the player, the opponent and the room, which writes
 * its calls into the shared transcript. For outgoing ones a request is made and the bytes that
 * reach the peer are compared. Each check empties the transcript or the peer's buffer, so what one
 * step leaves unread shows up in the next.
 */
#include "online/byte_peer.h"
#include "online/bytes.h"
#include "online/online_test.h"
#include "online/packets.h"
#include "online/recording_room.h"
#include "online/room/chat_message.h"
#include "online/room/game_messages.h"
#include "online/room/request_messages.h"
#include "online/room/room_socket.h"
#include "online/room/seating_messages.h"
#include "online/room/synchro_message.h"
#include "online/room/time_message.h"

// The bytes here are written by hand, so that client and server cannot agree on a mistake. The local
// player is 000003e9 (1001), the opponent 000007d2 (2002), their table 0123 (291).
namespace xq::test {
namespace {

// An answer opens with a two-byte code and a message. Strings carry a two-byte length that counts
// UTF-8 bytes, so 'ok' is 0002 and the two characters of '大师' are 0006.
const std::string OK = "0000 0002'ok' ";
// The opponent's half of a seating or snapshot message: 00000514 is the score 1300, 0008 the
// level, and the last three numbers are 11 wins, 12 losses and 13 draws.
const std::string PROFILE =
    "000007d2 0001 0003'Bob' 0003 00000514 0008 0001 0002'/b' 0001 0000000b 0000000c 0000000d ";
// Among the fields after the title, 0003 is the game type, followed by pairs of player and rank:
// 1001 has rank 21, 2002 has rank 22.
const std::string EXTRA = "0006'大师' 0004 0002's2' 0002'p2' 0003 000003e9 00000015 000007d2 00000016 0001 ";
const std::string BOB = "#2002 Bob 男 '大师' score 1300 (0) level 8 money 0 rank 22 11胜/12败/13和";
const std::string GENERAL_FAILURE = "loginFail 进入棋桌失败！请检查网络后稍候再试!";

// Gives the opponent status 4 and the local player status 3, then the table, its status 2 and the
// time control 1200/120/60. The parameter red is the id of the player who gets the red side.
std::string gameStart(const std::string& code, const std::string& table, const std::string& red) {
    return code + " 0000 000007d2 0004 000003e9 0003 " + table + " 0002 04b0 0078 003c " + red + " 000003e9";
}

// Red's result comes first and black's second, whoever the local player is: 000a 03f2 0002 is +10,
// score 1010, level 2, and fff6 03de 0003 is -10, score 990, level 3. The titles, the ranks 31 and
// 32 and the money 100 and 200 keep the same order.
std::string gameClose(const std::string& table, const std::string& winner) {
    return table + " 0004 000003e9 0005 000007d2 0002 " + winner +
           " 000a 03f2 0002 fff6 03de 0003 0001'R' 0001'B' 0004 0000001f 00000020"
           " 00000001 00000064 00000002 00000003 000000c8 00000004";
}

// A whole table in mid-game. The three numbers after each player's data are game time used, step
// time left and read seconds left. The board is 90 one-byte cells, here d1, 88 empty ones and 65,
// followed by the last move.
std::string snapshot(const std::string& code, const std::string& uid) {
    return code + " 0000 0124 0003 04b0 0078 003c " + uid + " 0004 0004 0002 012c 0064 0032 " + PROFILE +
           "04b5 005a 0028 d1" + std::string(88 * 2, '0') + "65 00d1 0052 0040 " + EXTRA;
}

/// The local player in seat 2 of a ten-minute table, opposite the opponent.
class RoomMessages : public OnlineTest {
protected:
    RoomMessages() {
        // Registered before the socket is opened, so that the event of connecting is counted too;
        // the wait below depends on it.
        socket.setOnEvent({&owner, [this](SocketEvent event, PacketId id) { onSocketEvent(event, id); }});
        socket.open("127.0.0.1", server.port());
        EXPECT_TRUE(waitForIo([this] { return m_events > 0; }));

        me().setTid(291);
        me().setLtid(292);
        me().setSeatID(2);
        me().setMoneyType(3);
        room.tid = 291;
        room.time = {600, 90, 30};
        // A default user with nothing but an id, which is why tests that leave the opponent alone
        // expect seat, status, side and clocks at zero.
        room.opponent.emplace().setUid(2002);
        // Discards any avatar download requested so far, so that later checks see just those
        // caused by a packet.
        takeDownload();
    }

    // Closes the connection while the room and the event counter still exist, since the event
    // handler uses both; members are destroyed after this body has run.
    ~RoomMessages() override { socket.close(); }

    /// What the client did about a packet.
    std::string receiveBytes(const std::string& bytes) {
        // Read before sending. Taken afterwards, the count might already include the packet's
        // event, and the wait would then run out.
        const int before = m_events;
        server.send(bytes);
        EXPECT_TRUE(waitForIo([&] { return m_events > before; }));
        return heard.take();
    }

    std::string receive(int cmd, int subcmd, const std::string& body) {
        return receiveBytes(packet(cmd, subcmd, body));
    }

    /// All that the client has written since the last call.
    std::string sent() {
        // A marker sent behind everything else. The stream keeps its order, so once the peer has
        // seen it, all earlier packets have arrived, and an empty result proves that nothing was
        // written instead of not yet.
        OutgoingPacket(socket, 999).send();
        return server.takeUpTo(*this, packet(999, 0, ""));
    }

    /// Seat, status, side and the three clocks.
    static std::string atTable(const User& user) {
        return fmt::format("seat {} status {} side {} {} {} {}", user.getSeatID(), toInt(user.getStatus()),
                           toInt(user.getFlag()), user.getTimeout1(), user.getTimeout2(), user.getTimeout3());
    }

    std::string statuses() {
        return fmt::format("{}{}", toInt(me().getStatus()), toInt(room.opponent->getStatus()));
    }

    BytePeer server;
    // Declared before the room, which is built with a reference to it, and so destroyed after it.
    Socket socket{Socket::ROOM};
    RecordingRoom room{socket, heard};
    bool heldByHall = false;

private:
    void onSocketEvent(SocketEvent event, PacketId id) {
        if (event == kSocketRecvPacket)
            heldByHall ? receiveTablelessPacket(room, id) : receiveRoomPacket(room, id);
        // Counted after the handler has returned, so whoever waits for the count finds the
        // transcript complete.
        ++m_events;
    }

    int m_events = 0;
};

TEST_F(RoomMessages, WritesEveryRequest) {
    // An empty calls argument is a check as well: the request must then leave the room untouched.
    const auto expect = [this](int cmd, int subcmd, const std::string& body, const std::string& calls = "") {
        EXPECT_EQ(sent(), packet(cmd, subcmd, body)) << cmd << '/' << subcmd;
        EXPECT_EQ(heard.take(), calls) << cmd << '/' << subcmd;
    };

    processer<RoomUndoProc>().doRequest(room);
    // Spelled out with its header, unlike the others: 00000008 is the length of the body alone (4
    // + 2 + 2 bytes), 0116 the command 278, and 0001 the subcommand.
    EXPECT_EQ(sent(), bytes("'XQ' 00000008 0116 0001 01 01 03 00  000003e9 0123 0002"));

    processer<RoomLoginProc>().doRequest(room);
    // The name goes out in its shortened form, eight letters and three dots making 000b. The
    // closing JSON is a string like any other, its 61 bytes counted by 003d.
    expect(256, 0,
           "000b'abcdefgh...' 000003e9 0123 0004 0002'/a' 0002 00000005 00000006 00000007 000004b0 0002's1'"
           R"(0004'null' 003d'{"changeside":"true","gamble":3,"money":77,"version":"1.0.0"}')");
    processer<RoomComeInProc>().doRequest(room);
    // Taking a seat names table 0124, the value given to setLtid(), whereas the other requests
    // name 0123 from setTid().
    expect(257, 0, "000003e9 0124");
    processer<RoomLogoutProc>().doRequest(room);
    expect(258, 0, "000003e9 0123 0002");
    processer<RoomStartProc>().doRequest(room);
    expect(259, 0, "000003e9 0123 0002");
    processer<RoomMoveProc>().doRequest(room, {R_CANNON1, ServerSquare{20}, ServerSquare{23}});
    expect(262, 0, "000003e9 006e 0014 0017");
    processer<RoomChatProc>().doRequest(room, "將軍");
    expect(264, 1, "000003e9 0001 0006 e5b087 e8bb8d");
    processer<RoomGiveUpProc>().doRequest(room);
    expect(265, 0, "000003e9 0123");
    processer<RoomDrawProc>().doRequest(room);
    expect(272, 0, "000003e9 0123 0002");
    processer<RoomDrawProc>().doRequest(room, Reply::Refuse);
    expect(273, 0, "000003e9 0123 0002 0002");
    processer<RoomSurrenderProc>().doRequest(room);
    expect(275, 0, "000003e9 0123 0002");
    processer<RoomUndoProc>().doRequest(room, Reply::Agree);
    expect(278, 2, "000003e9 0123 0002 0001");
    processer<RoomTimeSetProc>().doRequest(room);
    expect(279, 2, "000003e9 0123 0002 0258 005a 001e", "wait 等待对手确认时间...");
    processer<RoomTimeSetProc>().doRequest(room, Reply::Agree);
    expect(279, 4, "000003e9 0123 0002 0001 0258 005a 001e", "endWait");
    processer<RoomTimeSetProc>().doRequest(room, Reply::Refuse);
    // A refusal is 0000 here but 0002 in the answer to a draw, so the two replies cannot share one
    // encoding.
    expect(279, 4, "000003e9 0123 0002 0000 0258 005a 001e", "endWait");
    processer<RoomSynchrodataProc>().doRequest(room);
    expect(281, 0, "000003e9 0123");
    processer<RoomReLoginProc>().doRequest(room);
    expect(282, 0, "000003e9 0123");
    processer<RoomHomeProc>().doRequest(room, Presence::InBackground);
    expect(283, 0, "000003e9 0123 0002");
    sendHeartBeat(room);
    expect(514, 0, "000003e9 0123");
}

TEST_F(RoomMessages, ActsOnAnswersAndPushes) {
    struct Case {
        int cmd, subcmd;
        std::string body;
        std::string calls;
        std::string statuses = "00";  ///< the player's, then the opponent's
        std::string reply = "";
    };
    // What follows the code in a login answer. The code alone decides: 0 makes the client ask for
    // a seat, 1 makes it ask for a snapshot, and a negative one is reported as a failure.
    const std::string login = " 0000 0001'a' 000003e9 000004b0 0004 0001";
    const std::string outcome = " 0004 000003e9 0005 000007d2 0002 ";
    // Two moves taken back at once, each as piece, from, to and captured piece: 202 from 89 to 70
    // capturing 112, then 110 from 20 to 23 capturing nothing.
    const std::string twoMoves = " 00ca 0059 0046 0070 006e 0014 0017 0000";
    // Most messages appear first in a form that acts and then in forms that must be ignored: a
    // negative code, table 0124 instead of 0123, or an unknown player such as 00000009. Negative
    // codes are two's complement, so fff7 is -9. A refused or misdirected game start still ends
    // the waiting dialog, which would otherwise stay open.
    const Case cases[] = {
        {256, 0, "0000" + login, "", "10", packet(257, 0, "000003e9 0124")},
        {256, 0, "0001" + login, "", "00", packet(281, 0, "000003e9 0123")},
        {256, 0, "fffe" + login, "loginFail 棋局已经结束,进入棋桌失败！"},
        {256, 0, "ffff" + login, GENERAL_FAILURE},
        {257, 0, "ffff 0000 0124 0005 000003e9 0001 0002 0002" + PROFILE + EXTRA, GENERAL_FAILURE},
        {257, 0, "fff8 0000", GENERAL_FAILURE},
        {257, 0, "0001 0000 0124 0005 000003ea 0001 0002 0002" + PROFILE + EXTRA, ""},
        {258, 0, OK + "000007d2 0001 0123 0001 000003e9 0002 000007d2", "status 1; userLeave 2002", "21"},
        {258, 0, OK + "000007d2 0001 0124 0001 000003e9 0002 000007d2", ""},
        {258, 0, "fff8 0000 000007d2 0001 0123 0001 000003e9 0002 000007d2", ""},
        {259, 0, OK + "0123 0005 000003e9 0003 000007d2 0002", "status 5; marks", "32"},
        {259, 0, OK + "0123 0005 000007d2 0003 000003e9 0002", "status 5; marks", "23"},
        {259, 0, OK + "0124 0005 000003e9 0003 000007d2 0002", ""},
        {259, 0, "fffb 0000 0123 0005 000003e9 0003 000007d2 0002", ""},
        {260, 0, gameStart("ffff", "0123", "000003e9"), "endWait"},
        {260, 0, gameStart("0000", "0124", "000003e9"), "endWait"},
        {261, 0, gameClose("0124", "0001"), ""},
        {262, 0, "fff7 0000", "refused -9"},
        {262, 0, OK + "00ca 0059 0046 0002 00000009 005f", "status 2"},
        {264, 1, OK, ""},
        {264, 2, "000007d2 0000 0001 0006'將軍'", "chat 1 '將軍'"},
        {264, 2, "000007d2 0003'Bob' 0001", ""},
        {265, 0, "fffd 0000", "online_giveup_event"},
        {272, 0, "fffb 0000", ""},
        {273, 0, "000007d2 0123 0001", "askDraw"},
        {273, 0, "000003e9 0123 0002", ""},
        {274, 0, OK + "0001 0123" + outcome + "000007d2", "status 4", "52"},
        {274, 0, OK + "0002 0123" + outcome + "000003e9", "RoomDrawProc.DRAW_RESULT reply 2", "52"},
        {274, 0, OK + "0001 0124" + outcome + "000003e9", ""},
        {275, 0, OK, ""},
        {276, 0, "000007d2 0123 0001", "", "00", packet(276, 0, "000003e9 0123 0002 0001")},
        {276, 0, "00000009 0123 0001", ""},
        {277, 0, OK + "0002 0123" + outcome + "000003e9", "status 4", "52"},
        {277, 0, OK + "0001 0124" + outcome + "000003e9", ""},
        {278, 1, OK, ""},
        {278, 2, "000007d2 0123 0001", "askUndo"},
        {278, 2, "00000009 0123 0001", ""},
        {278, 3, OK + "0001 0123 0002 000003e9" + twoMoves,
         "status 2; undo 202 89-70 x112; undo 110 20-23 x0"},
        {278, 3, OK + "0001 0123 0002 000003e9 006e 0014 0017 0000", "status 2; undo 110 20-23 x0"},
        {278, 3, OK + "0002 0123 0002 000003e9" + twoMoves, "RoomUndoProc.UNDO_RESULT"},
        {278, 3, OK + "0002 0123 0003 000007d2" + std::string(32, '0'), "status 3"},
        {278, 3, OK + "0001 0124 0002 000003e9" + twoMoves, ""},
        {279, 1, "000003e9", "clearDialog; timeSet"},
        {279, 1, "000007d2", "wait 等待对手设置时间..."},
        {279, 3, "04b0 0078 003c", "endWait; clearDialog; timePick 1200/120/60"},
        {279, 4, "000003e9", ""},
        {280, 0, "0005 0002'90'", "online_tips_event type 5 90"},
        {280, 0, "0007", "online_tips_event type 7 none"},
        {281, 0, snapshot("fffd", "000003e9"), ""},
        {281, 0, snapshot("0000", "000003ea"), ""},
        {282, 0, "fffe 0000 000003e9 0123", "online_relogin_event -2"},
        {283, 0, "ffff 0000 0123 005a 000007d2", "online_home_event table 291 time 90 player 2002"},
        {514, 0, OK, ""},
        {263, 0, OK, ""},
        {1, 0, OK + "000003e9 01 0014", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{}/{} {}", each.cmd, each.subcmd, each.body));
        // All cases share one fixture, so both statuses go back to 0 first; a case expecting "00"
        // then proves that its message changed neither.
        me().setStatus(STATUS_PLAYER_LOGOUT);
        room.opponent->setStatus(STATUS_PLAYER_LOGOUT);

        EXPECT_EQ(receive(each.cmd, each.subcmd, each.body), each.calls);
        EXPECT_EQ(statuses(), each.statuses);
        EXPECT_EQ(sent(), each.reply);
        // None of the cases may move the player to another table; the messages that do have their
        // own tests.
        EXPECT_EQ(me().getTid(), 291);
        EXPECT_EQ(takeDownload(), "");
    }
}

TEST_F(RoomMessages, SeatsThePlayerAloneAndThenTheOpponent) {
    // Code 0 is a table without an opponent: the message goes straight from the player's seat 1,
    // status 2 and side 2 to the game type and the rank 7.
    EXPECT_EQ(receive(257, 0, OK + "0124 0001 000003e9 0001 0002 0002 0001 000003e9 00000007"),
              "gameType 1; tid 292; status 1; downComeIn 1001");
    EXPECT_EQ(atTable(me()), "seat 1 status 2 side 2 0:00 0:00 0:00");
    EXPECT_EQ(me().getTid(), 292);
    EXPECT_EQ(me().getRank(), "7");

    // With code 1 the opponent's profile follows. The opponent is seated before the table's status
    // is set, so that the status finds both players present.
    EXPECT_EQ(receive(257, 0, "0001 0000 0124 0005 000003e9 0001 0003 0002" + PROFILE + EXTRA),
              "upComeIn 2002; gameType 3; tid 292; status 5; downComeIn 1001");
    const User& bob = *room.opponent;
    EXPECT_EQ(describe(bob), BOB);
    EXPECT_EQ(atTable(bob), "seat 1 status 3 side 1 0:00 0:00 0:00");
    EXPECT_EQ(bob.getSourceString() + bob.getSitemid() + bob.getPlaturl(), "(iPad)s2p2");
    EXPECT_EQ(takeDownload(), R"({"ImageName":"user_icon2002","ImageUrl":"/b"})");
    EXPECT_EQ(me().getRank(), "21");
}

TEST_F(RoomMessages, StartsAGameWithTheNewSidesKnownToTheTurnMark) {
    EXPECT_EQ(receive(260, 0, gameStart("0000", "0123", "000003e9")),
              "time 1200/120/60; status 2; marks; startGame; endWait");
    EXPECT_EQ(room.sideAtLastStatus, FLAG_RED);
    EXPECT_EQ(atTable(me()), "seat 2 status 3 side 1 20:00 2:00 1:00");
    EXPECT_EQ(atTable(*room.opponent), "seat 0 status 4 side 2 20:00 2:00 1:00");

    // The second game swaps the sides. If the status were set before the side, the room would
    // still sample the red left over from the first game.
    receive(260, 0, gameStart("0000", "0123", "000007d2"));
    EXPECT_EQ(room.sideAtLastStatus, FLAG_BLACK);
    EXPECT_EQ(room.opponent->getFlag(), FLAG_RED);
}

TEST_F(RoomMessages, AMoveSetsOnlyTheMoversClocks) {
    // The player's own move comes back as a confirmation: the status and the clocks change, but no
    // move is passed to the room, as it is already on the board.
    EXPECT_EQ(receive(262, 0, OK + "006e 0014 0017 0003 000003e9 005f"), "status 3");
    EXPECT_EQ(atTable(*room.opponent), "seat 0 status 0 side 0 0:00 0:00 0:00");

    // Any code that is not negative counts as success, here 9. The last number is the game time
    // the mover has used: 005f above is 95, so 600 - 95 = 505 shows as 8:25. The opponent's 0259
    // is 601, more than the 600 allowed, so the clock stops at 0:00 and read seconds take the
    // place of the step time.
    EXPECT_EQ(receive(262, 0, "0009 0000 00ca 0059 0046 0002 000007d2 0259"), "status 2; move 202 89-70");
    EXPECT_EQ(atTable(me()), "seat 2 status 0 side 0 8:25 1:30 0:30");
    EXPECT_EQ(atTable(*room.opponent), "seat 0 status 0 side 0 0:00 0:30 0:30");
}

TEST_F(RoomMessages, AnAgreedUndoBeginsTheTurnAfreshOnBothClocks) {
    // Starts the clocks at the given game time, 90 step seconds and 30 read seconds, then lets
    // them run for a number of one-second ticks.
    const auto think = [](User& player, int gameTimeLeft, int seconds) {
        player.setTimeout1(gameTimeLeft);
        player.setTimeout2(90);
        player.setTimeout3(30);
        for (int second = 0; second < seconds; ++second) {
            player.timeout1__();
            player.timeout2__();
            player.timeout3__();
        }
    };
    think(me(), 20, 95);  // its game time ran out on the clock, not in a move answer
    think(*room.opponent, 300, 40);
    const std::string before = atTable(me()) + "; " + atTable(*room.opponent);
    EXPECT_EQ(receive(278, 3, OK + "0002 0123 0003 000007d2" + std::string(32, '0')), "status 3");
    EXPECT_EQ(atTable(me()) + "; " + atTable(*room.opponent), before) << "a refusal changes no clock";

    // Agreement gives both players fresh step and read seconds but no game time back: the opponent
    // keeps 300 - 40 = 260 seconds, shown as 4:20. The player's game time is spent, so the step
    // clock shows the 30 read seconds.
    EXPECT_EQ(receive(278, 3, OK + "0001 0123 0002 000003e9 006e 0014 0017 0000"),
              "status 2; undo 110 20-23 x0");
    EXPECT_EQ(atTable(me()), "seat 2 status 0 side 0 0:00 0:30 0:30");
    EXPECT_TRUE(me().isTimeout()) << "so that its read seconds are labelled";
    EXPECT_EQ(atTable(*room.opponent), "seat 0 status 0 side 0 4:20 1:30 0:30");
}

TEST_F(RoomMessages, ALoginAtATableTakesTheServersScore) {
    const std::string login = " 0000 0001'a' 000003e9 000003de 0004 0001";
    for (const auto& [code, score] : {std::pair{"0000", 990}, {"0001", 990}, {"ffff", 1}}) {
        // Reset for each code, so that a score left by the previous answer cannot pass for a new
        // one. The server's 03de is 990; the failed login must leave the 1.
        me().setScore(1);
        receive(256, 0, code + login);
        EXPECT_EQ(me().getScore(), score) << code;
    }
}

TEST_F(RoomMessages, TheEndGivesEachSideItsResult) {
    // As black the player must take the second block of results, and with red winning the losses
    // go from 6 to 7.
    me().setFlag(FLAG_BLACK);
    EXPECT_EQ(receive(261, 0, gameClose("0123", "0001")), "status 4; gameClose 1 4");
    EXPECT_EQ(statuses(), "52");
    EXPECT_EQ(describe(me()),
              "#1001 abcdefgh... 女 'B' score 990 (-10) level 3 money 200 rank 32 5胜/7败/7和");
    EXPECT_EQ(describe(*room.opponent),
              "#2002 0 保密 'R' score 1010 (+10) level 2 money 100 rank 31 1胜/0败/0和");

    // From 5/7/7 the player now wins as red and then draws, giving 6/7/8. The last game is against
    // the computer and must not be counted for either side, so the opponent stays at 1/1/1.
    me().setFlag(FLAG_RED);
    receive(261, 0, gameClose("0123", "0001"));
    receive(261, 0, gameClose("0123", "0000"));
    me().setGameType(GAME_TYPE_COMPUTER);
    receive(261, 0, gameClose("0123", "0002"));
    EXPECT_EQ(me().getScore(), 1010);
    EXPECT_EQ(me().getGrade(), "6胜/7败/8和");
    EXPECT_EQ(room.opponent->getGrade(), "1胜/1败/1和");
}

TEST_F(RoomMessages, ResynchronisingRebuildsTheWholeTable) {
    EXPECT_EQ(receive(281, 0, snapshot("0000", "000003e9")),
              "time 1200/120/60; downComeIn 1001; tid 292; upComeIn 2002; gameType 3; status 3; "
              "synchroData 209 9-27");
    // The snapshot gives game time as used, not left: 1200 - 300 = 900 is 15:00. The opponent has
    // used 1205 of 1200 seconds, hence 0:00 and read seconds in the step clock.
    EXPECT_EQ(atTable(me()), "seat 4 status 4 side 2 15:00 1:40 0:50");
    EXPECT_EQ(me().getTid(), 292);
    EXPECT_EQ(me().getRank(), "21");
    EXPECT_EQ(describe(*room.opponent), BOB);
    EXPECT_EQ(atTable(*room.opponent), "seat 1 status 3 side 1 0:00 0:40 0:40");

    // The player is black here and the board arrives turned round: cell n lands on square 91 - n.
    // The first byte, d1, goes to square 90 and the last, 65, to square 1; likewise the last move
    // 82-64 becomes 9-27.
    ChessMap90 board;
    board.set(Square90{90}, B_ROOK2);
    board.set(Square90{1}, R_ROOK1);
    EXPECT_EQ(room.board, board);
}

TEST_F(RoomMessages, TheHallHearsOnlyWhatGivingUpNeeds) {
    heldByHall = true;
    EXPECT_EQ(receive(280, 0, "0005 0002'90'"), "");
    EXPECT_EQ(receive(282, 0, OK + "000003e9 0123"), "online_relogin_event 0");
    EXPECT_EQ(receive(265, 0, OK), "online_giveup_event");
    // Giving up successfully takes the player off the table, so both ids must be cleared even
    // though no room is open.
    EXPECT_EQ(me().getTid(), 0);
    EXPECT_EQ(me().getSvid(), 0);
}

TEST_F(RoomMessages, SurvivesAnyBytesWithOrWithoutAnOpponent) {
    // Damaging real messages gets past the checks of code, table and player, where noise would stop.
    const std::tuple<int, int, std::string> samples[] = {
        {257, 0, "0001 0000 0123 0005 000003e9 0001 0003 0002" + PROFILE + EXTRA},
        {258, 0, OK + "000007d2 0001 0123 0001 000003e9 0002 000007d2"},
        {259, 0, OK + "0123 0005 000003e9 0003 000007d2 0002"},
        {260, 0, gameStart("0000", "0123", "000003e9")},
        {261, 0, gameClose("0123", "0001")},
        {262, 0, OK + "00ca 0059 0046 0002 000007d2 0259"},
        {274, 0, OK + "0001 0123 0004 000003e9 0005 000007d2 0002 000003e9"},
        {278, 3, OK + "0001 0123 0002 000003e9 00ca 0059 0046 0070 006e 0014 0017 0000"},
        {281, 0, snapshot("0000", "000003e9")},
    };
    Noise noise;
    const auto feed = [&](int cmd, int subcmd, const std::string& body) {
        room.tid = 291;
        // Once removed, the opponent stays away until some message seats one again, so handlers
        // meet an empty chair in many states.
        if (noise.below(2) == 0) room.opponent.reset();
        receiveBytes(frame(cmd, subcmd, body));
        // Reads the opponent back after the damage, so that a broken value fails here and not in
        // some later test.
        if (room.opponent) describe(*room.opponent);
    };
    for (int round = 0; round < 40; ++round) {
        for (const auto& [cmd, subcmd, body] : samples) feed(cmd, subcmd, noise.damage(bytes(body)));
        // Random bodies for each command from 256 to 283, with random subcommands. Together with
        // the nine samples that makes 37 packets a round, each of which must produce an event
        // before the next is sent.
        for (int cmd = 256; cmd <= 283; ++cmd) feed(cmd, noise.below(4), noise.bytes(noise.below(200)));
    }
    // An ordinary message must still get through, which shows that the connection and the handlers
    // outlived the noise.
    EXPECT_EQ(receive(264, 2, "000007d2 0000 0001 0002'hi'"), "chat 1 'hi'");
}

TEST_F(RoomMessages, TheRegistryKeepsOneObjectForEachKnownCommand) {
    ProcessFactory& registry = ProcessFactory::getInstance();
    EXPECT_EQ(registry.getProcesser(262), &processer<RoomMoveProc>());
    // Both commands are written by RoomDrawProc, yet each has its own receiving object.
    EXPECT_NE(registry.getProcesser(272), registry.getProcesser(273));
    // Unknown commands yield null, so a caller has to check the result before using it. The
    // heartbeat 514 and the marker 999 are among them.
    for (const int cmd : {2, 514, 999, -1}) EXPECT_EQ(registry.getProcesser(cmd), nullptr);
}

}  // namespace
}  // namespace xq::test
