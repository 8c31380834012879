/*
 * Runs the engine in test applications and checks what reaches listeners: keys, host calls,
 * touches, pauses, text input and sounds. Most tests use a fixture whose registrations append
 * names to one list, so a single comparison checks both what was heard and in which order. Others
 * build their own application, to load it with failing code, run two at once or launch again on
 * the same data. Listeners refer to variables of the test, which are therefore declared before the
 * application that calls them.
 */
#include <gmock/gmock.h>

#include "base/game_config.h"
#include "base/host_names.h"
#include "core/drawing.h"
#include "core/event_dispatcher.h"
#include "core/host_call.h"
#include "core/native_event.h"
#include "core/sound_manager.h"
#include "core/system.h"
#include "core/text_input.h"
#include "support/test_app.h"

namespace xq {
namespace {

using test::Key;
using testing::ElementsAre;
using testing::IsEmpty;

// Collects in `heard` what its listeners receive. Keys and Back are switched on from the start,
// while host calls stay off until a test calls calls.on(), because otherwise a remote key would be
// listed twice.
class Entries : public test::EngineTest {
protected:
    explicit Entries(std::string_view platform = kPlatformAndroid) : EngineTest({.platform = platform}) {
        keys.on();
        back.on();
    }

    // Leaves the list empty, so the next expectation sees only what came after this one.
    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

    void expectTheSixKeys() {
        press({Key::Up, Key::Down, Key::Left, Key::Right, Key::Ok, Key::Back, Key::Back});
        EXPECT_THAT(takeHeard(),
                    ElementsAre(UP_KEY, DOWN_KEY, LEFT_KEY, RIGHT_KEY, OK_KEY, BACK_KEY, BACK_KEY));
    }

    std::vector<std::string> heard;
    Registration keys{Event::KeyDown, {&owner, [this](KeyAction action) { heard.emplace_back(action); }}};
    Registration calls{Event::Call,
                       {&owner, [this](const CallMessage& call) { heard.emplace_back(call.name); }}};
    Registration back{Event::Back, {&owner, [this] { heard.emplace_back("Back"); }}};
};

class WindowsEntries : public Entries {
protected:
    WindowsEntries() : Entries(kPlatformWin32) {}
};

TEST_F(Entries, ARemoteKeyIsACallAndThenAKeyUnlessTheCallIsConsumed) {
    expectTheSixKeys();
    calls.on();
    press(Key::Back);
    EXPECT_THAT(takeHeard(), ElementsAre(kBackKey, BACK_KEY));

    // This listener is registered after `calls`, which therefore still hears the call. Discarding
    // it stops only the key event that would have followed.
    Registration consumer(Event::Call,
                          {&owner, [](const CallMessage& call) { HostCall(call.name).discard(); }});
    consumer.on();
    press(Key::Back);
    EXPECT_THAT(takeHeard(), ElementsAre(kBackKey));
}

TEST_F(WindowsEntries, KeyCodesAndTheGuidAreMapped) {
    expectTheSixKeys();
    calls.on();
    // 'A' has no name of its own and arrives as its character code, "65". Q stands for the back
    // key: the first press is a key, and the second, right after it, is the Back event.
    for (const int code : {int{' '}, int{'A'}, int{'Q'}, int{'Q'}}) engine().pressKeyCode(code);
    EXPECT_THAT(takeHeard(), ElementsAre(SPACE_KEY, "65", BACK_KEY, "Back"));

    HostCall(Kwin32Call).call();
    // The answer comes later, from outside the engine's thread of control. The list was emptied
    // above, so the first entry in it must be that answer.
    ASSERT_TRUE(waitForIo([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre("gen_guid"));
    EXPECT_NE(System::getWindowsGuid(), "");
}

TEST_F(Entries, RawTouchesAreHeardOnceSwitchedOnAndNameTheDrawingUnderThem) {
    DrawingEmpty target;
    target.setSize(100, 100);
    target.setEventTouch({&owner, [] {}});
    std::vector<std::pair<Point, DrawingId>> touches;
    Registration raw(Event::RawTouch,
                     {&owner, [&](const TouchEvent& t) { touches.emplace_back(t.point(), t.current); }});
    raw.on();
    // The listener is already on, but this tap comes before the switch and must leave no entry.
    tap(target);
    System::setEventTouchRaw(true);
    touch(kFingerDown, {10, 20});
    // The finger is released outside the 100 x 100 target, so the touch names 0 and not the
    // drawing on which it went down.
    touch(kFingerUp, {200, 20});
    EXPECT_THAT(touches, ElementsAre(std::pair(Point{10, 20}, target.id()), std::pair(Point{200, 20}, 0)));
}

TEST_F(Entries, TheRepeatGuardIsSharedAndSurvivesAClockSetBack) {
    engine().pressSystemBack();
    advance(1s);
    engine().pressSystemBack();
    EXPECT_THAT(takeHeard(), ElementsAre(BACK_KEY, "Back"));
    advance(2s);
    // True although this is the test's first direct call, since the back presses above used the
    // same guard. In a fresh run the first call returns false.
    EXPECT_TRUE(repeat_guard(3s));
    advance(1s);
    // The true answer one second ago did not begin a new period, or this would be true as well.
    EXPECT_FALSE(repeat_guard(3s));

    // The last use now lies in the future. Testing only for less than 3 s elapsed would give true
    // for about an hour; instead the guard returns false once and begins a new period.
    engine().clock().setWall(engine().clock().wall() - 1h);
    EXPECT_FALSE(repeat_guard(3s));
    EXPECT_TRUE(repeat_guard(3s));
}

TEST_F(Entries, PauseSilencesTheMusicAndResumeHeedsTheSwitch) {
    Registration pause(Event::Pause, {&owner, [&] { heard.emplace_back("pause"); }});
    Registration resume(Event::Resume, {&owner, [&] { heard.emplace_back("resume"); }});
    pause.on();
    resume.on();
    SoundManager::getInstance().playGameBack();
    engine().pause();
    EXPECT_EQ(music(), "");
    engine().resume();
    EXPECT_EQ(music(), SoundManager::AUDIO_GAME_BACK);
    EXPECT_THAT(heard, ElementsAre("pause", "resume"));

    SoundManager::getInstance().setMusicToggle(false);
    engine().pause();
    // With the music switched off, resuming must not bring back what played before the pause.
    engine().resume();
    EXPECT_EQ(music(), "");
}

TEST_F(Entries, TheTextEditorReportsToTheLastWhoOpenedIt) {
    const auto listener = [&](std::string who) {
        // `who` is captured by value because the listener is called long after this function has
        // returned.
        return TextInput::Listener(&owner, [this, who](const std::optional<std::string>& text) {
            heard.push_back(who + ":" + text.value_or("abandoned"));
        });
    };
    TextInput::open({.tag = "global"}, listener("first"));
    // Opening again takes the editor over: the first listener hears nothing, not even that it was
    // abandoned.
    TextInput::open({.text = "旧", .tag = "global"}, listener("second"));
    EXPECT_EQ(engine().textInput().value().text, "旧");
    submitText("新");
    TextInput::open({.tag = "global"}, listener("third"));
    // Back closes the editor and gives the listener no text. The key goes no further, or BACK_KEY
    // would be in the list, as `keys` is on.
    press(Key::Back);
    TextInput::open({.tag = "global"}, listener("fourth"));
    // Closing from code is silent, unlike Back: the fourth listener gets no report, even after a
    // tick.
    TextInput::close();
    tick();
    EXPECT_THAT(heard, ElementsAre("second:新", "third:abandoned"));
}

TEST(Runs, AnErrorAndARestartEachBeginWithNothing) {
    std::string entries;
    int keys = 0;
    const auto load = [&](int, int) {
        entries += 'L';
        // The guard is used in each load, so a true answer would mean that its state had outlived
        // a run.
        EXPECT_FALSE(repeat_guard(1s));
        EventDispatcher::getInstance().register_(Event::KeyDown, EventId<KeyAction>::Listener::unowned([&] {
                                                     ++keys;
                                                     throw std::runtime_error("broken");
                                                 }));
    };
    test::TestApp app({.load = load, .errorLoad = [&](int, int) { entries += 'E'; }});
    app.expectError();
    // The first press throws and ends the run together with its listener. The second finds none,
    // which keeps the count at 1.
    app.press(Key::Ok, 2);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(app.run(&System::getScriptError), "broken");
    app.run(&System::restart);
    EXPECT_EQ(entries, "LEL");
}

TEST_F(Entries, TwoAppsSideBySideShareNothing) {
    int otherKeys = 0;
    test::TestApp other({.platform = kPlatformWin32});
    other.run([&] {
        EventDispatcher::getInstance().register_(Event::KeyDown, {&owner, [&] { ++otherKeys; }});
    });
    other.engine().pressKey(Key::Down);
    engine().pressKey(Key::Up);
    // Waits for both applications, so that neither count is read before its own key has arrived.
    ASSERT_TRUE(test::waitFor({this, &other}, [&] { return otherKeys > 0 && !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre(UP_KEY));
    EXPECT_EQ(otherKeys, 1);
    EXPECT_FALSE(System::isWin32());
}

TEST(Sounds, TheSwitchesAreIndependentAndOnlyExactPhrasesAreSpoken) {
    test::TestApp app;
    const auto play = [&] {
        app.run([] {
            SoundManager& sounds = SoundManager::getInstance();
            sounds.play_effect(SoundManager::AUDIO_MVOE_CHESS);
            // Background music is not an effect, so this adds nothing to the sounds.
            sounds.play_effect(SoundManager::AUDIO_GAME_BACK);
            // This phrase has an ASCII comma and is not recognised; the next has the full-width
            // comma and is spoken.
            sounds.play_chat(SEX_MAN, "当局者迷,旁观者清。");
            sounds.play_chat(SEX_MAN, "当局者迷，旁观者清。");
            // An unknown sex is given the woman's voice.
            sounds.play_chat(SEX_UNKNOW, SoundManager::AUDIO_READ_EAT);
        });
        return app.takeSounds();
    };
    EXPECT_THAT(play(), ElementsAre("audio_move_chess", "audio_read_man_djzmpgzq", "audio_read_woman_chi"));
    app.run([] { SoundManager::getInstance().setSoundToggle(false); });
    EXPECT_THAT(play(), ElementsAre("audio_read_man_djzmpgzq", "audio_read_woman_chi"));
    app.run([] { SoundManager::getInstance().setChatToggle(false); });
    EXPECT_THAT(play(), IsEmpty());
}

TEST(Sounds, EveryPhraseHasItsFilesOnBothPlatforms) {
    for (const std::string_view platform : {kPlatformAndroid, kPlatformWin32}) {
        test::TestApp app({.platform = platform});
        for (const auto& phrase : SoundManager::PHRASES) {
            for (const Sex sex : {SEX_MAN, SEX_WOMAN}) {
                app.run([&] { SoundManager::getInstance().play_chat(sex, phrase.text); });
            }
        }
        const auto& files = app.engine().audio().playedEffects();
        // A phrase that is not recognised plays nothing and raises no error, so the count is what
        // reveals a missing one.
        EXPECT_EQ(files.size(), 26u);
        for (const std::string& file : files) {
            EXPECT_TRUE(file.ends_with(platform == kPlatformWin32 ? ".mp3" : ".ogg")) << file;
            EXPECT_TRUE(std::filesystem::exists(assetFolder() / file)) << file;
        }
    }
}

TEST(Sounds, WhatWasSavedHoldsAtTheNextLaunch) {
    const test::TempFolder data;
    // The first application is a temporary and is gone at the end of this statement, before the
    // second one opens the same folder.
    test::TestApp({.dataDir = data.path()}).run([] {
        SoundManager& sounds = SoundManager::getInstance();
        sounds.saveMusicVolume(0.25);
        sounds.changeSoundVolume(0.5);
        sounds.setMusicToggle(false);
    });

    test::TestApp app({.dataDir = data.path()});
    app.run([] { SoundManager::getInstance().playChessBack(); });
    EXPECT_EQ(app.engine().audio().musicVolume(), 0.25);
    // changeSoundVolume holds for the current run only, while saveMusicVolume is kept for the
    // next.
    EXPECT_EQ(app.engine().audio().effectVolume(), 1);
    EXPECT_EQ(app.music(), "");
    // Switching on starts the music that was asked for while the switch was off, with no second
    // play call.
    app.run([] { SoundManager::getInstance().setMusicToggle(true); });
    EXPECT_EQ(app.music(), SoundManager::AUDIO_ROOM_BACK);
}

}  // namespace
}  // namespace xq
