/*
 * Scripts each server by hand to see how login, version check, announcements, hall connection and
 * unfinished games get along. HttpPeer answers by path, while one PacketPeer plays the hall and
 * another the room. The account served over HTTP carries the port of the hall peer, and the hall's
 * answer to HALL_MSG_GAMEINFO carries that of the room peer, so the game is led from one to the
 * next. Replies have to be set before the game asks for them; after that admit() takes it through
 * the hall login, and the tests go on from there.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/md5.h"
#include "core/dict.h"
#include "core/native_event.h"
#include "game_support/test_game.h"
#include "online/hall/hall_socket.h"
#include "online/http/php_info.h"
#include "online/user_info.h"
#include "screens/console.h"
#include "screens/hall/hall.h"
#include "screens/online.h"
#include "screens/room/room.h"
#include "support/http_peer.h"
#include "support/packet_peer.h"
#include "wire/commands.h"

namespace xq::test {
namespace {

using wire::PacketWriter;

// HttpPeer is given paths, so just that part of each address is used.
const std::string LOGIN{PhpInfo::develop.path};
const std::string VERSION{PhpInfo::CHECK_VERSION_URL.path};
const std::string NOTICES{PhpInfo::NOTICE_URL.path};
constexpr std::string_view UNFINISHED = "系统检测到你有未完成的棋局，是否继续?";
constexpr std::string_view HALL_LOST = "连接游戏大厅失败,请检查网络稍候再试...";

// Builds the head that the answers here share: command, error code, a string. The caller appends
// the fields of the command in the order the game reads them. The tests refuse with a negative
// code, such as -8 for the hall login.
PacketWriter answer(int command, int errorCode = 0) {
    return PacketWriter(command).writeShort(errorCode).writeString("");
}

/// The hall against servers that say what the test tells them to. The game asks nothing before its first
/// tick.
class LoginTest : public testing::TestWithParam<std::string_view> {
protected:
    // The usual case: an account without a table and a version check that finds no update. The
    // members exist by now, the game among them, but a test can still replace both replies before
    // it ticks.
    LoginTest() {
        serveAccount();
        api.serve(VERSION, {.body = R"({"flag":40000})"});
    }

    // A tid other than 0 makes the game ask about an unfinished game. Doubled braces are the
    // escape of fmt and come out single.
    void serveAccount(int tid = 0, const std::string& avatar = "") {
        api.serve(LOGIN, {.body = fmt::format(R"({{"flag":10000,"data":{{"aUser":{{"mid":7,"mnick":"阿明",
            "score":1234,"usertype":1,"tid":{},"middle":"{}","mtkey":"k",
            "LadderServerDomain":"127.0.0.1","LadderServerPort":{}}}}}}})",
                                              tid, avatar, hall.port())});
    }
    // The tests use type 1 for an update that cannot be refused and type 2 for one that can.
    void serveUpdate(int type) {
        api.serve(VERSION, {.body = fmt::format(R"({{"flag":10000,"data":{{"type":{},"desc":"有新版本",
            "url":"http://example.org/new"}}}})",
                                                type)});
    }

    /// Lets the game log in, and answers its hall login.
    void admit(int errorCode = 0) {
        game.tick(2);
        // The socket has to be connected before the peer accepts it and reads the login.
        ASSERT_TRUE(game.waitForIo([&] { return game.run(HallSocket::isConnected); }));
        ASSERT_TRUE(hall.accept() && hall.receiveCommand(HALL_MSG_LOGIN));
        hall.send(answer(HALL_MSG_LOGIN, errorCode).writeInt(7).writeByte(0).writeShort(30));
        // The match time comes with the answer, so once it is set the game has read it, a refusal
        // included. Waiting for the end of isBusy() lets the open requests finish too.
        ASSERT_TRUE(game.waitForIo([&] { return user().getMatchTime() && !game.isBusy(); }));
    }
    void admitFully() {
        admit();
        game.reachHall();
    }

    /// Runs the game until the peer has a packet of that command.
    bool hears(PacketPeer& peer, int command) {
        // The peer waits a mere millisecond per look, so the game keeps running in between.
        // Packets with other commands are taken off and dropped, which matters to a test that
        // wants them later.
        return game.waitForIo([&] {
            const auto packet = peer.receive(1ms);
            return packet && packet->header.command == command;
        });
    }
    /// Takes the game through a give-up as far as its relogin at the table.
    void giveUpUntilRelogin() {
        // Declining makes the game ask the hall where its table is. The answer names the room
        // peer, where the game connects and logs in again. The reply to that relogin is left to
        // the caller, who decides whether the give-up goes on or fails.
        game.decline(UNFINISHED);
        ASSERT_TRUE(hall.receiveCommand(HALL_MSG_GAMEINFO));
        hall.send(answer(HALL_MSG_GAMEINFO).writeShort(1).writeString("127.0.0.1").writeShort(room.port()));
        ASSERT_TRUE(game.waitForIo([&] { return room.accept(1ms); }));
        ASSERT_TRUE(hears(room, CLIENT_MSG_RELOGIN));
    }

    // Returns a copy taken inside game.run, so each call is a fresh look and a change to the
    // result does not reach the game.
    UserInfo user() { return game.run(UserInfo::getInstance); }
    bool showsUpdateAddress() {
        return std::ranges::any_of(game.engine().overlayTexts(),
                                   [](const auto& text) { return text.ends_with("http://example.org/new"); });
    }

    // The order matters: the game needs the address of api when it is built, and being last it is
    // destroyed first, while its peers are still there.
    HttpPeer api;
    PacketPeer hall;
    PacketPeer room;
    TestGame game{{.platform = GetParam(), .apiHost = api.url()}};
};

INSTANTIATE_TEST_SUITE_P(Platforms, LoginTest, bothPlatforms(), platformName);

TEST_P(LoginTest, SendsTheDeviceAndShowsTheAccount) {
    admitFully();
    EXPECT_TRUE(game.showsText("阿明") && game.showsText("状态 : 游客"));

    // Four characters stand before the JSON in the body and have to be cut off for the decoder.
    const auto request = json::decode_node(api.takeRequest().value().body.substr(4));
    const std::string device = game.run([] { return PhpInfo::getInstance().getImei(); });
    // The nickname takes three characters from the second on, so the id has to be long enough:
    // "abcdef" would give "guest_bcd".
    EXPECT_GT(device.size(), 4);
    EXPECT_EQ(request["method"].toString(),
              GetParam() == kPlatformWin32 ? "hall_gen_guid" : "hall_GuestZhLogin");
    // The whole object is compared, so an additional or missing parameter fails as well.
    EXPECT_EQ(request["param"], json::json_node::object({{"uid", md5(device)},
                                                         {"mnick", "guest_" + device.substr(1, 3)},
                                                         {"appid", "100320"},
                                                         {"appkey", wire::DEFAULT_APP_KEY}}));
}

TEST_P(LoginTest, RefusalsAndGarbageAreReported) {
    api.serve(LOGIN, {.body = "<html>"});
    game.confirm("登录失败，稍后再试！");

    const auto logInAgain = [&](std::string_view reply) {
        api.serve(LOGIN, {.body = std::string(reply)});
        // Empties the queue of earlier requests, so that the one awaited below is known to come
        // from this attempt.
        while (api.takeRequest(0ms)) {
        }
        game.tapNamed("hall_online_btn");
        game.confirm("请先登录...");
        ASSERT_TRUE(game.waitForIo([&] { return api.takeRequest(0ms).has_value(); }));
        ASSERT_TRUE(game.waitForIo([&] { return !game.isBusy(); }));
    };
    // Refused, unexplained, or granted with no account to speak of. The version check would get the same
    // from such a server.
    api.serve(VERSION, {.body = R"({"flag":10000})"});
    // The last ones say success but hold no data, an account without mid, or a mid that is not a
    // number. None of them may count as a login.
    for (const auto* odd : {R"({"flag":10001})", R"({"flag":10004})", R"({})", R"([{"flag":10000}])",
                            R"({"flag":10000})", R"({"flag":10000,"data":{"aUser":{"mtkey":"k"}}})",
                            R"({"flag":10000,"data":{"aUser":{"mid":"x"}}})"}) {
        logInAgain(odd);
        EXPECT_FALSE(user().isLogin()) << odd;
        game.confirm("登录失败，稍后再试！");
        EXPECT_TRUE(game.pointsAt("hall_online_btn")) << odd;
    }
}

TEST_P(LoginTest, HangingServerDoesNotDisturbTheWayToTheComputer) {
    api.stall(LOGIN);
    ASSERT_TRUE(game.waitForText("正在登陆..."));
    // Back has to end the wait for the login and bring the question about quitting, which is then
    // refused.
    game.press(Key::Back);
    EXPECT_FALSE(game.isBusy());
    game.decline("您确定要退出游戏吗？");

    game.choose("hall_console_btn");
    // Long enough for the stalled login to time out. Its failure must neither show a message nor
    // move the pointer on the screen that has been opened since.
    game.advance(11s);
    EXPECT_FALSE(game.showsText("登录失败"));
    EXPECT_TRUE(game.pointsAt("console_level_0"));
}

TEST_P(LoginTest, TheHallsWaitStaysOutOfAGameAgainstTheComputer) {
    // The end of any request closes the wait, and that of the announcements could come at any time here.
    api.stall(NOTICES);
    admitFully();
    // The hall comes back, takes the login and says nothing more.
    game.run(HallSocket::open);
    ASSERT_TRUE(game.waitForIo([&] { return game.showsText("正在连接游戏大厅..."); }));
    ASSERT_TRUE(hall.accept() && hall.receiveCommand(HALL_MSG_LOGIN));

    game.choose("hall_console_btn");
    game.choose("console_level_0");
    ASSERT_TRUE(game.isOn<Room>());
    EXPECT_FALSE(game.showsText("正在连接游戏大厅..."));
}

TEST_P(LoginTest, ForcedUpdateBarsEveryWayOn) {
    serveUpdate(1);
    admit();
    // The second pass also checks the first: the message it waits for has to have been brought
    // back by the first button. There is no cancel button, and neither way may leave the hall.
    for (const auto name : {"hall_quick_start_btn", "hall_console_btn"}) {
        ASSERT_TRUE(game.waitForText("有新版本"));
        EXPECT_FALSE(game.findNamed("chioce_cancel_btn"));
        game.press(Key::Ok);
        EXPECT_TRUE(showsUpdateAddress());
        game.press(Key::Ok);
        game.choose(name);
        EXPECT_TRUE(game.isOn<Hall>());
    }
    // The type of the update is kept as a string, here the 1 from serveUpdate(1).
    EXPECT_EQ(game.run([] { return dict("UPDATEVERSION_FORCE").getString("UPDATEVERSION_FORCE_parm"); }),
              "1");
}

TEST_P(LoginTest, OptionalUpdateHasThePointerWhileTheAnnouncementsUnroll) {
    serveUpdate(2);
    api.serve(NOTICES, {.body = R"({"ret":[{"ncontent":"一"},{"ncontent":"二"}]})"});
    admit();
    ASSERT_TRUE(game.waitForText("一\n二"));
    // Scroll and question are up together, and the question has to hold the pointer.
    EXPECT_TRUE(game.pointsAt("chioce_cancel_btn"));
    game.confirm("有新版本");
    EXPECT_TRUE(showsUpdateAddress());

    game.press(Key::Ok);
    EXPECT_FALSE(game.pointsAt("hall_notice_btn")) << "it lies under the scroll";
    // The first Ok closed the address; this one is for the scroll, which covers the hall until it
    // is gone.
    game.press(Key::Ok);
    game.choose("hall_online_btn");
    EXPECT_TRUE(game.isOn<Online>());
}

TEST_P(LoginTest, FailedVersionCheckLeavesTheComputerOpenAndRunsAgainOnline) {
    const auto awaitCheck = [&] {
        // Skips the other requests. If none comes, value() throws and so ends the loop.
        while (api.takeRequest().value().path != VERSION) {
        }
        ASSERT_TRUE(game.waitForIo([&] { return !game.isBusy(); }));
    };
    // A failed check must not bar the computer, which is tried after each kind of failure: an
    // error status, a refusing flag and silence.
    const auto playComputer = [&] {
        game.choose("hall_console_btn");
        EXPECT_TRUE(game.isOn<Console>());
        game.press(Key::Back);
        ASSERT_TRUE(game.advanceUntil([&] { return game.isOn<Hall>(); }));
    };
    api.serve(VERSION, {.status = 500});
    admit();
    awaitCheck();
    playComputer();

    api.serve(VERSION, {.body = R"({"flag":10001})"});
    // Choosing an online way starts the check again, which the next request for VERSION proves.
    game.choose("hall_online_btn");
    awaitCheck();
    playComputer();

    // No answer at all, until the time-out.
    api.stall(VERSION);
    game.choose("hall_quick_start_btn");
    ASSERT_TRUE(game.waitForText("正在检测版本信息..."));
    game.advance(11s);
    playComputer();

    api.serve(VERSION, {.body = R"({"flag":40000})"});
    // The first choice starts the check and stays in the hall. Once it has succeeded, the second
    // choice goes through.
    game.choose("hall_online_btn");
    EXPECT_TRUE(game.isOn<Hall>());
    ASSERT_TRUE(game.waitForIo([&] { return user().getCheckVersion(); }));
    game.choose("hall_online_btn");
    EXPECT_TRUE(game.isOn<Online>());
}

TEST_P(LoginTest, OnlyTheOwnAvatarIsTaken) {
    // The real download is held up, so that the results below come just from the events raised by
    // hand.
    api.stall("/avatar");
    serveAccount(0, api.url("/avatar"));
    admitFully();
    const auto download = [&](std::string_view name) {
        // Plays the platform's part: the result is put into the dict first, because the event
        // carries just a name.
        game.run([&] {
            dict("DownLoadImage")
                .setString("DownLoadImage_result", fmt::format(R"({{"ImageName":"{}"}})", name));
            NativeEvent::eventCall("DownLoadImage");
        });
        return user().getIconFile();
    };
    // The name in the result decides: "user_icon8" changes nothing, while "userinfo_icon" becomes
    // the icon file.
    EXPECT_EQ(download("user_icon8"), User::WOMAN_ICON);
    EXPECT_EQ(download("userinfo_icon"), "userinfo_icon.png");

    game.press({Key::Up, Key::Ok});
    game.tapNamed("userinfo_icon_default2");
    EXPECT_EQ(download("userinfo_icon"), "drawable/man_head02.png")
        << "the choice is newer than the download";
}

TEST_P(LoginTest, TheOwnHeadActsOncePerTap) {
    // Without a login the tap on the head has to bring a message.
    api.serve(LOGIN, {.body = R"({"flag":10004})"});
    game.confirm("登录失败，稍后再试！");
    game.takeSounds();
    game.tapNamed("hall_user_icon");
    // One sound stands for one message; a tap handled twice would put two in the list.
    EXPECT_THAT(game.takeSounds(), testing::ElementsAre("audio_dialog_show"));
    game.confirm("请先登录...");
}

TEST_P(LoginTest, LostHallIsReportedAndTheNextActionReconnects) {
    admitFully();
    hall.goDown();
    game.confirm(HALL_LOST);

    hall.comeBack();
    game.choose("hall_online_btn");
    EXPECT_TRUE(game.showsText("请先连接游戏大厅..."));
    // The choice that was turned away also reconnects, so a new connection has to be accepted
    // before its login can be heard.
    EXPECT_TRUE(hall.accept() && hears(hall, HALL_MSG_LOGIN));
}

TEST_P(LoginTest, RefusedHallLoginCountsAsNoHall) {
    // The connection itself stands, but the refused login makes the game treat the hall as lost:
    // the next choice opens a new one.
    admit(-8);
    game.choose("hall_online_btn");
    EXPECT_TRUE(game.isOn<Hall>());
    EXPECT_TRUE(game.showsText("请先连接游戏大厅..."));
    EXPECT_TRUE(hall.accept() && hears(hall, HALL_MSG_LOGIN));
}

TEST_P(LoginTest, RoomChoiceShowsCountsAndALostHall) {
    admitFully();
    game.choose("hall_online_btn");
    EXPECT_TRUE(game.showsText("在线人数：200") && game.showsText("积分:1234") && game.showsText("阿明"));
    ASSERT_TRUE(hall.receiveCommand(HALL_MSG_GAMEPLAY));
    // Two pairs of room and count: room 1 has 11 players and room 3 has 33. Room 2 is left out, so
    // the middle one keeps the 200 shown before the answer.
    hall.send(answer(HALL_MSG_GAMEPLAY).writeShort(2).writeShort(1).writeInt(11).writeShort(3).writeInt(33));
    ASSERT_TRUE(game.waitForText("人在线"));
    EXPECT_EQ(game.findNamed("online_primary_player_num")->content, "11人在线");
    EXPECT_EQ(game.findNamed("online_middle_player_num")->content, "200人在线");
    EXPECT_EQ(game.findNamed("online_expert_player_num")->content, "33人在线");

    game.choose("online_feedback_btn", Key::Left);
    const auto inFeedback = game.focus();
    // Raises the event directly, so the message appears over the open feedback. Closing it has to
    // give the pointer back to where it was there.
    game.run([] { NativeEvent::eventCall(HallSocket::ConnectFailed); });
    ASSERT_TRUE(game.showsText(HALL_LOST));
    game.tapNamed("chioce_ok_btn");
    EXPECT_EQ(game.focus(), inFeedback);
}

TEST_P(LoginTest, UnfinishedGameComesBeforeAnOptionalUpdateAndIsGivenUp) {
    serveAccount(5);
    serveUpdate(2);
    admit();
    // Waits until the update is known as well, so that both questions are due and the one about
    // the game has to come first.
    ASSERT_TRUE(game.waitForIo([&] { return user().getCheckVersion(); }));
    giveUpUntilRelogin();
    room.send(answer(CLIENT_MSG_RELOGIN));
    ASSERT_TRUE(hears(room, CLIENT_MSG_GIVEUP));
    room.send(answer(CLIENT_MSG_GIVEUP));
    ASSERT_TRUE(game.waitForIo([&] { return user().getTid() == 0; }));
    // After the give-up is answered the game has to send nothing more and close the connection.
    EXPECT_FALSE(room.receive());
    EXPECT_FALSE(room.isConnected());
}

TEST_P(LoginTest, RoomGetsTheSocketOfAGiveUpThatFailed) {
    serveAccount(5);
    admitFully();
    giveUpUntilRelogin();
    // The relogin is refused, so no CLIENT_MSG_GIVEUP may follow on this connection, even when a
    // room is entered right after.
    room.send(answer(CLIENT_MSG_RELOGIN, -1));
    game.choose("hall_quick_start_btn");
    EXPECT_TRUE(game.isOn<Room>());
    EXPECT_FALSE(room.receive());
}

TEST_P(LoginTest, ContinuingAGameLeavesNothingOfTheHallOverTheRoom) {
    serveAccount(5);
    admitFully();
    game.decline(UNFINISHED);
    game.choose("hall_setting_btn");
    // With the settings open, the events for the notices and the relogin come in on top, and the
    // question about the unfinished game is asked again.
    game.run([] {
        NativeEvent::eventCall(HALL_NOTICE_EVENT);
        NativeEvent::eventCall(ONLINE_HALL_RELOGIN_EVENT);
    });
    game.confirm(UNFINISHED);
    ASSERT_TRUE(game.isOn<Room>());
    EXPECT_FALSE(game.showsPicture("drawable/setting_title.png"));
    const auto inRoom = game.focus();
    // Gives anything of the hall that is still moving the time to take the pointer from the room.
    game.advance(2s);
    EXPECT_EQ(game.focus(), inRoom);
}

}  // namespace
}  // namespace xq::test
