/*
 * Tests the dialog for the sound settings and the one with the rules of the game. The settings
 * part compares the volume in force in Sound, the stored one in SoundManager and the look of the
 * sliders. Moving a slider by keys changes the first at once and the second on closing, while a
 * switch is stored at once.
 */
#include "core/sound.h"
#include "core/sound_manager.h"
#include "dialogs/dialog_test.h"
#include "dialogs/help_dialog.h"
#include "dialogs/setting_dialog.h"

namespace xq::test {
namespace {

class Settings : public DialogTest {
protected:
    SoundManager& sound = SoundManager::getInstance();
    Owned<SettingDialog> dialog = make<SettingDialog>();
};

TEST_F(Settings, AVolumeIsHeardAtOnceAndStoredOnClosing) {
    dialog->show();
    press({Right, Ok});
    // Each key moves the volume by 0.1: seven Lefts take the sound from 1 to 0.3. The music's
    // twelve run into zero and stop there, so one Right gives 0.1.
    press(Left, 7);
    press(Down);
    press(Left, 12);
    press(Right);
    EXPECT_NEAR(Sound::getEffectVolume(), 0.3, 1e-6);
    EXPECT_NEAR(Sound::getMusicVolume(), 0.1, 1e-6);
    EXPECT_EQ(sound.getSoundVolume(), 1);

    press(Back);
    EXPECT_NEAR(sound.getSoundVolume(), 0.3, 1e-6);
    EXPECT_NEAR(sound.getMusicVolume(), 0.1, 1e-6);
}

TEST_F(Settings, StartsFromTheStoredVolumesAndWorksByTouch) {
    sound.saveMusicVolume(0.5);
    dialog->dismiss();
    EXPECT_EQ(sound.getMusicVolume(), 0.5) << "a hidden dialog stores nothing";

    dialog->show();
    const Point knob = findPicture("ui/sliderBtn.png").value().rect.center();
    // 265 pixels are a quarter of the slider's range, here from 0.5 to 0.75.
    drag(knob, knob + Point{265, 0});
    EXPECT_EQ(dialog->getCurrentIndex(), 2);
    tapNamed("setting_sound_toggle");
    EXPECT_FALSE(sound.getSoundToggle());
    // A touch outside closes the dialog, which stores the volume.
    tap({349, 500});
    EXPECT_NEAR(sound.getMusicVolume(), 0.75, 0.01);
}

TEST_F(Settings, ASwitchIsStoredAtOnce) {
    sound.setChatToggle(false);
    // The music has to play first, or its silence at the end would prove nothing about the switch.
    sound.playGameBack();
    dialog->show();
    // Up wraps round to the switch for the chat, and Left goes on to the one for the music.
    press({Up, Ok, Left, Ok});
    EXPECT_TRUE(pointsAt("setting_music_toggle"));
    EXPECT_TRUE(sound.getSoundToggle());
    EXPECT_FALSE(sound.getMusicToggle());
    EXPECT_TRUE(sound.getChatToggle());
    EXPECT_EQ(music(), "");
}

TEST_F(Settings, AVolumeIsGreyedWhileItsSoundIsOff) {
    const auto tints = [this] {
        std::string shown;
        for (const Seen& picture : seenPictures()) {
            // Three pictures make up each slider, so the letters come in two groups of three.
            if (picture.content.starts_with("ui/slider")) shown += picture.color == kGrey ? 'g' : 'w';
        }
        return shown;
    };
    sound.setMusicToggle(false);
    dialog->show();
    EXPECT_EQ(tints(), "wwwggg") << "the sound's volume, then the music's";
    press({Down, Down, Ok});
    EXPECT_FALSE(sound.getSoundToggle());
    EXPECT_EQ(tints(), "gggggg");
    press({Right, Ok});
    EXPECT_EQ(tints(), "gggwww");

    const Point knob = findPicture("ui/sliderBtn.png").value().rect.center();
    drag(knob, knob - Point{265, 0});
    EXPECT_EQ(tints(), "gggwww") << "a knob let go keeps the slider's look";
}

class Help : public DialogTest, public testing::WithParamInterface<std::string_view> {
protected:
    Help() : DialogTest({.platform = GetParam()}) { dialog->show(); }

    Owned<HelpDialog> dialog = make<HelpDialog>();
};

TEST_P(Help, AllOfItFitsWithoutScrolling) {
    const std::vector<Seen> lines = seenTexts();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0].content, "游戏规则介绍");
    EXPECT_THAT(lines[8].content, testing::HasSubstr("蹩马腿"));
    EXPECT_THAT(lines[14].content, testing::EndsWith("不能后退。"));
    // The last rule must end above the line at the bottom.
    EXPECT_LE(lines[14].rect.y + lines[14].rect.height, lines[15].rect.y);
}

TEST_P(Help, OnlyBackAndATouchOutsideCloseIt) {
    press({Ok, Down});
    tap({900, 500});
    EXPECT_THAT(heard, IsEmpty());
    press(Back);
    dialog->show();
    tap({351, 500});
    EXPECT_THAT(heard, ElementsAre("closed", "closed"));
}

INSTANTIATE_TEST_SUITE_P(Platforms, Help, testing::Values(kPlatformAndroid, kPlatformWin32));

}  // namespace
}  // namespace xq::test
