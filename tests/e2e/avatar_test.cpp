/*
 * Checks which picture each of two players sees for the other and for himself, from the upload to
 * the download on the other side. The first tests run two complete clients against one server and
 * compare pixels, because a file name alone does not tell which picture is shown. The last two
 * skip the network and raise the DownLoadImage event by hand, to control which name arrives and
 * when.
 */
#include <fmt/core.h>

#include "core/dict.h"
#include "core/native_event.h"
#include "e2e/table_test.h"
#include "screens/hall/hall.h"

namespace xq::test {
namespace {

using AvatarTest = TableTest;
INSTANTIATE_TEST_SUITE_P(Platforms, AvatarTest, bothPlatforms(), platformName);

// A single pixel from the centre stands for the whole picture. The control has to be on the
// screen, since value() throws otherwise.
Color middleOf(RoomPlayer& player, std::string_view name) {
    return player.pixel(player.findNamed(name).value().rect.center());
}

TEST_P(AvatarTest, TheOpponentSeesAnUploadedPictureAndThePlayerABuiltInOne) {
    game->choose("hall_user_icon");
    game->choose("userinfo_icon_modify_btn");
    ASSERT_TRUE(game->waitForIo([&] { return !game->engine().overlayTexts().empty(); }));
    game->press(Key::Ok);
    game->confirm("上传头像成功");
    launch();
    sitDown();
    EXPECT_EQ(game->content("down_user_icon"), "userinfo_icon.png");

    RoomPlayer other({.platform = GetParam(), .apiHost = server->apiHost()});
    other.reachHall();
    other.choose("hall_user_icon");
    other.tap(other.findPicture("drawable/man_head02.png").value().rect.center());
    other.press(Key::Back);
    other.choose("hall_quick_start_btn");
    const std::string file = fmt::format("user_icon{}.png", user().getUid());
    // Both clients have to run during the wait: the opponent can show the picture only after both
    // have sat down and its download has ended.
    ASSERT_TRUE(waitFor({game.get(), &other}, [&] { return other.content("up_user_icon") == file; }));
    EXPECT_EQ(middleOf(other, "up_user_icon"), middleOf(*game, "down_user_icon"));
    EXPECT_EQ(other.content("down_user_icon"), "drawable/man_head02.png");
}

/// The same picture, drawn from another file or at another size.
bool looksLike(Color shown, Color own) {
    // Scaling shifts colours a little, so each channel may differ by 8: 200 matches 208 but not
    // 209.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    return near(shown.r, own.r) && near(shown.g, own.g) && near(shown.b, own.b);
}

TEST_P(AvatarTest, TheOpponentSeesThePictureThatThePlayerHasNowInTheNextGame) {
    const std::filesystem::path copy =
        game->engine().services().dataFolder().pictures() / "userinfo_icon.png";
    const auto awaitCopy = [&](std::filesystem::file_time_type before) {
        ASSERT_TRUE(game->waitForIo([&] {
            std::error_code absent;
            // For a missing file last_write_time() returns the smallest time and sets the error.
            // If the file was missing before as well, both times are equal and the wait goes on.
            // The comparison stands on the left because it is the call in it that fills the error
            // code read on the right.
            return std::filesystem::last_write_time(copy, absent) != before && !absent;
        }));
    };
    const auto upload = [&] {
        game->choose("hall_user_icon", Key::Up);
        game->choose("userinfo_icon_modify_btn");
        ASSERT_TRUE(game->waitForIo([&] { return !game->engine().overlayTexts().empty(); }));
        game->press(Key::Ok);
        game->confirm("上传头像成功");
        game->press(Key::Back);
    };
    const auto pickHead = [&] {
        std::error_code absent;
        // Taken before the pick, or a copy written quickly would already count as the old one.
        const auto before = std::filesystem::last_write_time(copy, absent);
        game->choose("hall_user_icon", Key::Up);
        game->tap(game->findPicture("drawable/man_head02.png").value().rect.center());
        game->press(Key::Back);
        awaitCopy(before);  // what the server now has
    };
    upload();
    RoomPlayer other({.platform = GetParam(), .apiHost = server->apiHost()});
    other.reachHall();
    const std::string file = fmt::format("user_icon{}.png", user().getUid());
    std::vector<Color> seen;
    // The first round shows the uploaded picture, the second a built-in head. The opponent stores
    // both under the same file name, so the second round fails if it still draws the picture of
    // the first.
    for (const auto& change : {std::function<void()>([] {}), std::function<void()>(pickHead)}) {
        change();
        sitDown();
        other.choose("hall_quick_start_btn");
        const Color own = middleOf(*game, "down_user_icon");
        EXPECT_TRUE(waitFor({game.get(), &other}, [&] {
            return other.content("up_user_icon") == file && looksLike(middleOf(other, "up_user_icon"), own);
        })) << seen.size();
        seen.push_back(own);

        // The player leaves the game, and the opponent the table.
        ASSERT_TRUE(waitFor({game.get(), &other}, [&] { return game->isPlaying() && other.isPlaying(); }));
        game->press(Key::Back);
        ASSERT_TRUE(game->showsText(LEAVE_GAME));
        game->press({Key::Right, Key::Ok});
        ASSERT_TRUE(other.waitForIo([&] { return other.findNamed("account_again_btn").has_value(); }));
        EXPECT_TRUE(looksLike(middleOf(other, "account_player_icon"), own)) << seen.size();
        other.press(Key::Back);
        other.press(Key::Back);
        ASSERT_TRUE(other.showsText(LEAVE_TABLE));
        other.press({Key::Right, Key::Ok});
        ASSERT_TRUE(waitFor({game.get(), &other}, [&] { return game->isOn<Hall>() && other.isOn<Hall>(); }));
    }
    // If the two pictures had similar colours, the second round would pass even with the old
    // picture on the screen.
    EXPECT_FALSE(looksLike(seen[0], seen[1])) << "the two pictures look alike";
}

TEST_P(AvatarTest, ADownloadGoesOnlyToThePlayerItNames) {
    startGame();
    const auto download = [&](std::string_view name) {
        // copy_file() throws if the target exists, so each name can be downloaded once in a test.
        std::filesystem::copy_file(
            assetFolder() / User::MAN_ICON,
            game->engine().services().dataFolder().pictures() / fmt::format("{}.png", name));
        game->run([&] {
            dict("DownLoadImage")
                .setString("DownLoadImage_result", fmt::format(R"({{"ImageName":"{}"}})", name));
            NativeEvent::eventCall("DownLoadImage");
        });
        return std::vector{game->content("up_user_icon"), game->content("down_user_icon")};
    };
    const std::string opponents = fmt::format("user_icon{}", bot.id());
    // Nobody at the table has this number, so both icons stay. The user's own name then changes
    // the lower icon and the bot's name the upper one.
    EXPECT_THAT(download("user_icon999"), testing::Each(User::WOMAN_ICON));
    EXPECT_THAT(download("userinfo_icon"), testing::ElementsAre(User::WOMAN_ICON, "userinfo_icon.png"));
    EXPECT_THAT(download(opponents), testing::ElementsAre(opponents + ".png", "userinfo_icon.png"));
}

TEST_P(AvatarTest, ADownloadThatEndsAfterAHeadWasChosenIsDropped) {
    game->choose("hall_user_icon");
    game->tap(game->findPicture("drawable/man_head02.png").value().rect.center());
    game->press(Key::Back);
    sitDown();
    // The event names the user's own file, as a download begun before the choice would, and must
    // not replace the head chosen since.
    game->run([] {
        dict("DownLoadImage").setString("DownLoadImage_result", R"({"ImageName":"userinfo_icon"})");
        NativeEvent::eventCall("DownLoadImage");
    });
    EXPECT_EQ(game->content("down_user_icon"), "drawable/man_head02.png");

    launch();
    EXPECT_EQ(game->content("hall_user_icon"), "drawable/man_head02.png");
}

}  // namespace
}  // namespace xq::test
