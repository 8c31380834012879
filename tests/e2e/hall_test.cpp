/*
 * Plays the hall and the choice of rooms through a whole game and a running server, once for each
 * platform. The fixture keeps the server and the data folder for the length of a test, so a second
 * TestGame built from options() meets the same account and files, which is how a restart is
 * played. A test steers by named buttons and pictures, and judges by texts, focus, UserInfo read
 * inside game.run, or packets that reach a bot.
 */
#include "screens/hall/hall.h"

#include <fmt/core.h>

#include "game_support/test_game.h"
#include "online/hall/hall_socket.h"
#include "online/user_info.h"
#include "screens/online.h"
#include "screens/room/room.h"
#include "server_support/bot.h"
#include "server_support/test_server.h"

namespace xq::test {
namespace {

/// The hall and the choice of rooms, with the real server.
class HallTest : public testing::TestWithParam<std::string_view> {
protected:
    GameOptions options() const {
        return {.platform = GetParam(), .apiHost = server.apiHost(), .dataDir = data.path()};
    }

    server::TestServer server;
    TempFolder data;
};

INSTANTIATE_TEST_SUITE_P(Platforms, HallTest, bothPlatforms(), platformName);

TEST_P(HallTest, EveryLineOfLongAnnouncementsComesOntoThePaper) {
    auto settings = server::TestServer::defaults();
    for (int line = 1; line <= 30; ++line) settings.notices.push_back(fmt::format("第{}条", line));
    // The notices are handed over at construction, so this test needs a server of its own in place
    // of the fixture's.
    const server::TestServer talkative(settings);
    TestGame game({.platform = GetParam(), .apiHost = talkative.apiHost()});
    ASSERT_TRUE(game.waitForText("第30条"));

    game.drag({900, 780}, {900, 10});
    game.advance(3s);
    const auto texts = game.seenTexts();
    const Rect text =
        std::ranges::find_if(texts, [](const Seen& seen) { return seen.content.starts_with("第1条"); })->rect;
    EXPECT_LE(text.y + text.height, game.findPicture("drawable/notice_stick.png")->rect.y);
}

TEST_P(HallTest, ChosenHeadShowsInTheHallAndAfterARestart) {
    {
        // The block destroys this game before the next one opens the same data folder.
        TestGame game(options());
        game.reachHall();
        game.choose("hall_user_icon");
        game.tap(game.findPicture("drawable/man_head02.png").value().rect.center());
        game.press(Key::Back);
        EXPECT_TRUE(game.pointsAt("hall_user_icon"));
        EXPECT_EQ(game.findNamed("hall_user_icon")->content, "drawable/man_head02.png");
    }
    TestGame game(options());
    game.reachHall();
    EXPECT_EQ(game.findNamed("hall_user_icon")->content, "drawable/man_head02.png");
}

TEST_P(HallTest, EachChoiceEntersItsKindOfRoom) {
    // Seated before the game asks for the counts, the bot is the one player the expert room
    // reports.
    server::Bot waiting(server.ports(), "waiting");
    waiting.sitDown(GAME_TYPE_TWENTY);
    TestGame game(options());
    game.reachHall();
    game.tapNamed("hall_online_btn");
    ASSERT_TRUE(game.waitForText("人在线"));
    EXPECT_EQ(game.findNamed("online_expert_player_num")->content, "1人在线");

    for (const auto& [name, type] : {std::pair{"online_primary_btn", GAME_TYPE_FREE},
                                     {"online_middle_btn", GAME_TYPE_TEN},
                                     {"online_expert_btn", GAME_TYPE_TWENTY},
                                     {"online_quickstart_btn", GAME_TYPE_UNKNOW}}) {
        game.walkTo(name);
        game.press(Key::Ok);
        EXPECT_EQ(game.run([] { return UserInfo::getInstance().getGameType(); }), type);
        game.tick();
        ASSERT_TRUE(game.isOn<Room>());
        // Popping the state skips the question about leaving. The pending match is cleared by hand
        // so that the next pass begins without one. The first pass shows the text following the
        // new score, as later passes write the same 77.
        game.run([] {
            UserInfo::getInstance().setScore(77);
            HallSocket::setMatchPending(false);
            StateMachine::getInstance().popState();
        });
        EXPECT_TRUE(game.pointsAt(name));
        EXPECT_TRUE(game.showsText("积分:77"));
    }
    game.choose("online_back_btn");
    EXPECT_TRUE(game.isOn<Hall>());
    EXPECT_TRUE(game.pointsAt("hall_online_btn"));
}

TEST_P(HallTest, GivingUpAfterARestartEndsTheGameForTheOpponent) {
    server::Bot opponent(server.ports(), "opponent");
    opponent.sitDown();
    {
        TestGame game(options());
        game.reachHall();
        game.choose("hall_quick_start_btn");
        // Each turn taps the start button if it is there and takes one packet from the bot,
        // dropping it unless it announces the start. Leaving the block then ends the program in
        // the middle of the game.
        ASSERT_TRUE(game.waitFor([&] {
            if (game.findPicture("drawable/room_start_btn.png")) game.tapNamed("down_user_start_btn");
            const auto packet = opponent.room().poll();
            return packet && packet->header.command == SERVER_MSG_GAME_START;
        }));
    }
    TestGame game(options());
    game.reachHall();
    ASSERT_TRUE(game.showsText("未完成的棋局"));
    // Ok is pressed without moving, so the pointer has to rest on giving up. A table id of 0 shows
    // that the game has let go of the table.
    game.press(Key::Ok);
    ASSERT_TRUE(
        game.waitForIo([&] { return game.run([] { return UserInfo::getInstance().getTid(); }) == 0; }));
    opponent.room().waitFor(SERVER_MSG_GAME_CLOSE);
}

}  // namespace
}  // namespace xq::test
