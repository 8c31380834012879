/*
 * Opens the profile, feedback and settings dialogs with taps and keys against a test server, then
 * checks what other screens show and what a new game instance still knows. The server and the data
 * folder live for the whole test, while restart replaces the game between them. Whatever is seen
 * after a restart therefore came from one of those two.
 */
#include <stdexcept>

#include "core/sound.h"
#include "game_support/test_game.h"
#include "online/user_info.h"
#include "screens/console.h"
#include "server_support/test_server.h"

namespace xq::test {
namespace {

/// Profile, feedback and settings as the screens open them, with the real server, and what a restart keeps.
class MenuDialogsTest : public testing::TestWithParam<std::string_view> {
protected:
    MenuDialogsTest() { restart(); }

    void restart() {
        // emplace destroys the running game before it builds the next, so two games never share
        // the data folder.
        game.emplace(
            GameOptions{.platform = GetParam(), .apiHost = server.apiHost(), .dataDir = data.path()});
        game->reachHall();
    }

    /// Taps the frame of a field where no text stands, and enters one.
    void write(std::string_view frame, const std::string& text) {
        const Rect rect = game->findNamed(frame).value().rect;
        // Aims at the middle of the frame, four units above its bottom edge, to prove that the
        // whole frame reacts and not just the text in it.
        game->tap(Point{rect.center().x, rect.y + rect.height - 4});
        ASSERT_TRUE(game->engine().textInput()) << frame;
        game->submitText(text);
    }

    void openFeedback(std::string_view button) {
        game->choose(button, Key::Up);
        // The dialog counts as open only once the game is no longer busy, so the checks that
        // follow see its loaded content.
        ASSERT_TRUE(game->waitForIo([&] { return !game->isBusy(); }));
    }

    UserInfo user() { return game->run(UserInfo::getInstance); }

    // Server and folder come before `game`: they must exist when the constructor calls restart,
    // and they are destroyed after it.
    server::TestServer server;
    TempFolder data;
    std::optional<TestGame> game;
};

INSTANTIATE_TEST_SUITE_P(Platforms, MenuDialogsTest, bothPlatforms(), platformName);

TEST_P(MenuDialogsTest, ASavedProfileShowsOnEveryScreenAndAfterARestart) {
    game->tapNamed("hall_user_icon");
    // Twelve characters, too long for the labels: the screens show the first eight and three dots.
    write("userinfo_name_edit_bg", "Longnick1234");
    game->press({Key::Down, Key::Down, Key::Ok});
    game->tapNamed("userinfo_save_btn");
    game->confirm("用户信息修改成功");
    game->press(Key::Back);
    EXPECT_EQ(game->findNamed("hall_user_name").value().content, "Longnick...");
    EXPECT_EQ(game->findNamed("hall_user_icon").value().content, User::MAN_ICON);

    restart();
    EXPECT_EQ(game->findNamed("hall_user_name").value().content, "Longnick...");
    game->choose("hall_online_btn");
    EXPECT_EQ(game->findNamed("online_user_name_text").value().content, "Longnick...");
    EXPECT_EQ(game->findNamed("online_user_icon").value().content, User::MAN_ICON);
}

TEST_P(MenuDialogsTest, FeedbackFromOneScreenIsListedOnceOnTheOther) {
    game->choose("hall_online_btn");
    openFeedback("online_feedback_btn");
    write("feedback_content_edit_bg", "很好玩");
    write("feedback_concact_info_bg", "12345");
    game->tapNamed("feedback_send_btn");
    game->confirm("您的反馈成功！");
    game->tap(Point{100, 500});
    game->press(Key::Up);
    EXPECT_TRUE(game->pointsAt("online_help_btn"));

    game->press(Key::Back);
    game->reachLevels();
    // The second opening would show the entry twice if the list were added to instead of rebuilt.
    for (int opening = 1; opening <= 2; ++opening) {
        openFeedback("console_feedback_btn");
        EXPECT_EQ(std::ranges::count(game->texts(), "问：很好玩"), 1);
        game->press(Key::Back);
        EXPECT_TRUE(game->isOn<Console>());
    }
}

TEST_P(MenuDialogsTest, SettingsOutlastARestartEvenIfTheirDialogWasLeftOpen) {
    game->choose("hall_setting_btn");
    // The volumes expected below fit steps of 0.1 down from 1.0: seven to the left leave the
    // effects at 0.3, one leaves the music at 0.9. The Ok further down turns the music off.
    game->press(Key::Left, 7);
    game->press({Key::Down, Key::Left, Key::Down, Key::Down, Key::Ok});

    // No Back before this, so the settings must have been kept while the dialog was still open.
    restart();
    EXPECT_EQ(game->music(), "");
    EXPECT_NEAR(game->run(Sound::getEffectVolume), 0.3, 0.01);
    game->choose("hall_setting_btn");
    game->tapNamed("setting_music_toggle");
    game->press(Key::Back);
    EXPECT_EQ(game->music(), "audio_game_back");
    // Switching the music off did not cost it its volume.
    EXPECT_NEAR(game->run(Sound::getMusicVolume), 0.9, 0.01);
}

TEST_P(MenuDialogsTest, AnErrorEndsInANewLoginExceptOnWindows) {
    // Kept to show that the login after the error leads to the same account.
    const int id = user().getUid();
    game->choose("hall_online_btn");
    openFeedback("online_feedback_btn");
    game->press(Key::Ok);
    ASSERT_TRUE(game->engine().textInput());

    // Announced first, because the exception thrown next is part of the test.
    game->expectError();
    game->run([] { throw std::logic_error("out of order"); });
    if (GetParam() == kPlatformWin32) {
        // The error screen is switched off there, and the game goes on.
        game->submitText("还在");
        EXPECT_TRUE(game->showsText("还在"));
        return;
    }
    // The error closes the text field that was open when it struck.
    EXPECT_FALSE(game->engine().textInput());
    game->press(Key::Ok);
    EXPECT_FALSE(user().isLogin());

    game->reachHall();
    EXPECT_EQ(user().getUid(), id);
    game->choose("hall_online_btn");
    EXPECT_TRUE(game->waitForText("0人在线"));
}

}  // namespace
}  // namespace xq::test
