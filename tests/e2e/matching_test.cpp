/*
 * Drives a player against two scripted sockets, one playing the hall and one the room, while a
 * test server stands behind the API host. SetUp logs the player in at the scripted hall and leaves
 * its first match request unanswered. Each test then picks the outcome: a cancel, silence or a
 * refusal. Where matching may go on, expectTheNextMatchToWork closes the test.
 */
#include <gtest/gtest.h>

#include "game_support/online_player.h"
#include "online/hall/hall_messages.h"
#include "online/user_info.h"
#include "platform/services.h"
#include "screens/online.h"
#include "server_support/test_server.h"
#include "support/packet_peer.h"
#include "wire/commands.h"

namespace xq::test {
namespace {

constexpr std::string_view MATCHING = "正在速配对手...";
constexpr int MATCH_SECONDS = 3;

/// A player who has asked for the twenty-minute room, of a hall that answers only when the test says so.
class MatchingTest : public testing::TestWithParam<PlatformAndInput> {
protected:
    void SetUp() override {
        game.reachHall();
        // Connects the client to the test's own listener, so no hall reply comes unless a test
        // sends one.
        game.engine().services().hallSocket().open("127.0.0.1", hall.port());
        game.await([&] { return hall.accept(1ms); });
        awaitRequest(HALL_MSG_LOGIN);
        hall.send(answer(HALL_MSG_LOGIN, 0).writeInt(1).writeByte(0).writeShort(MATCH_SECONDS));
        // The reply must be taken in before matching starts, or the wait would not be the three
        // seconds that the silence test counts on.
        game.await([&] { return game.run(UserInfo::getInstance).getMatchTime() == MATCH_SECONDS; });

        game.use("hall_online_btn");
        game.use("online_expert_btn");
        awaitRequest(HALL_MSG_GAMEINFO);
        ASSERT_TRUE(game.showsText(MATCHING));
    }

    static wire::PacketWriter answer(int command, int code) {
        return wire::PacketWriter(command).writeShort(code).writeString("");
    }

    // The room's address follows the code even in a refusal, so only the code tells the two apart.
    void answerMatch(int code) {
        wire::PacketWriter packet = answer(HALL_MSG_GAMEINFO, code);
        hall.send(packet.writeShort(1)
                      .writeString("127.0.0.1")
                      .writeShort(room.port())
                      .writeShort(GAME_TYPE_TWENTY));
    }

    // Packets with another command are taken off the socket and dropped, so await requests in the
    // order they are sent.
    void awaitRequest(int command) {
        game.await([&] {
            const auto packet = hall.receive(1ms);
            return packet && packet->header.command == command;
        });
    }

    void expectTheNextMatchToWork() {
        game.use("down_user_start_btn");
        awaitRequest(HALL_MSG_GAMEINFO);
        answerMatch(0);
        // A connection to `room` proves that the client followed the port in the answer.
        game.await([&] { return room.accept(1ms); });
        EXPECT_FALSE(game.showsText(MATCHING));
    }

    // Declared before `game`, whose options read the server's host.
    server::TestServer server;
    PacketPeer hall;
    PacketPeer room;
    OnlinePlayer game{{.platform = std::get<0>(GetParam()), .apiHost = server.apiHost()},
                      std::get<1>(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Players, MatchingTest, platformsAndInputs(), platformAndInputName);

TEST_P(MatchingTest, CancellingTellsTheHallAndOffersTheStartButton) {
    game.use("match_cancel_btn");
    awaitRequest(HallCancelMatchProc::COMMAND);
    EXPECT_FALSE(game.showsText(MATCHING));
    expectTheNextMatchToWork();
}

TEST_P(MatchingTest, AHallThatSaysNothingIsAskedAgain) {
    // 3 + 3 = 6 seconds, well past the limit given at login.
    game.advance(std::chrono::seconds(MATCH_SECONDS + 3));
    game.agree("匹配棋局失败，请检查网络，稍候再试！");
    EXPECT_FALSE(game.showsText("匹配棋局失败"));
    // The OK key is heard by the start button as well.
    if (game.input() == Input::Keys) return awaitRequest(HALL_MSG_GAMEINFO);
    expectTheNextMatchToWork();
}

TEST_P(MatchingTest, ARefusalLeavesOnlyTheWayOut) {
    answerMatch(-1);
    game.agree("匹配失败,请您稍候再试!");
    EXPECT_FALSE(game.showsText(MATCHING) || game.findNamed("down_user_start_btn"));
    game.use("room_menu_leave");
    game.agree("您确定离开吗？");
    EXPECT_TRUE(game.isOn<Online>());
}

}  // namespace
}  // namespace xq::test
