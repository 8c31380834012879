#pragma once

#include <algorithm>
#include <memory>
#include <optional>

#include <gmock/gmock.h>

#include "game_support/room_player.h"
#include "online/user_info.h"
#include "platform/services.h"
#include "server_support/bot.h"
#include "server_support/test_server.h"

namespace xq::test {

inline constexpr std::string_view CONNECTION_LOST =
    "亲，貌似与服务器失去连接了...继续重连？(一段时间没连上就会判输哦)";
inline constexpr std::string_view LEAVE_GAME = "中途离开游戏将损失本局积分，您确定要退出游戏?";
inline constexpr std::string_view LEAVE_TABLE = "您确定离开吗？";

/// A player in the hall of the real server, on each platform, and a bot to play against.
class TableTest : public testing::TestWithParam<std::string_view> {
protected:
    TableTest() { launch(); }

    /// Ends the game that runs without a word to the server, and starts it again on the same data.
    void launch() {
        game.reset();
        game = std::make_unique<RoomPlayer>(
            GameOptions{.platform = GetParam(),
                        .apiHost = server->apiHost(),
                        .dataDir = data.path(),
                        .picturesDir = programFolder() / "../share/xiangqi/assets/ui"});
        game->reachHall();
    }

    /// From the hall to an empty table.
    void sitDown(std::string_view entrance = "hall_quick_start_btn") {
        game->choose(entrance);
        ASSERT_TRUE(shows("down_user_ready_img"));
    }

    /// The bot joins the player, who is then red.
    void meetBot() {
        bot.sitDown();
        ASSERT_TRUE(game->waitForIo([&] { return game->isPlaying(); }));
        bot.awaitStart();
    }

    void startGame() {
        sitDown();
        meetBot();
    }

    /// A move by the remote's keys, and the bot's answer.
    void exchange(std::string_view move, std::string_view answer) {
        game->moveByKeys(move);
        ASSERT_THAT(game->history(), testing::Contains(move));
        bot.awaitMove();
        bot.move(answer);
        ASSERT_TRUE(game->waitForIo([&] { return std::ranges::count(game->history(), answer) > 0; }));
    }

    /// As when every try to reconnect has failed, though the server is still there.
    void loseConnection() {
        game->engine().services().roomSocket().open("", 0);
        ASSERT_TRUE(reads(CONNECTION_LOST));
    }

    // These wait for the server while the app's clock stands still.

    testing::AssertionResult shows(std::string_view name) {
        return game->waitForIo([&] { return game->findNamed(name).has_value(); });
    }
    testing::AssertionResult reads(std::string_view text) {
        return game->waitForIo([&] { return game->showsText(text); });
    }

    UserInfo user() { return game->run(UserInfo::getInstance); }

    std::optional<server::TestServer> server{std::in_place};
    server::Bot bot{server->ports(), "bot"};
    TempFolder data;
    std::unique_ptr<RoomPlayer> game;
};

}  // namespace xq::test
