#include <fmt/core.h>

#include "core/dict.h"
#include "core/native_event.h"
#include "e2e/table_test.h"

namespace xq::test {
namespace {

using AvatarTest = TableTest;
INSTANTIATE_TEST_SUITE_P(Platforms, AvatarTest, bothPlatforms(), platformName);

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
    ASSERT_TRUE(waitFor({game.get(), &other}, [&] { return other.content("up_user_icon") == file; }));
    EXPECT_EQ(middleOf(other, "up_user_icon"), middleOf(*game, "down_user_icon"));
    EXPECT_EQ(other.content("down_user_icon"), "drawable/man_head02.png");
}

TEST_P(AvatarTest, ADownloadGoesOnlyToThePlayerItNames) {
    startGame();
    const auto download = [&](std::string_view name) {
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
    EXPECT_THAT(download("user_icon999"), testing::Each(User::WOMAN_ICON));
    EXPECT_THAT(download("userinfo_icon"), testing::ElementsAre(User::WOMAN_ICON, "userinfo_icon.png"));
    EXPECT_THAT(download(opponents), testing::ElementsAre(opponents + ".png", "userinfo_icon.png"));
}

TEST_P(AvatarTest, ADownloadThatEndsAfterAHeadWasChosenIsDropped) {
    game->choose("hall_user_icon");
    game->tap(game->findPicture("drawable/man_head02.png").value().rect.center());
    game->press(Key::Back);
    sitDown();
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
