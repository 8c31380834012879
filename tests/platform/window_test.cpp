/*
 * Runs an engine and an audio mixer on top of SDL and checks what comes out at the far end. The
 * window tests queue SDL events first and then call run(), which works through them until the app
 * shuts down; the app's entries are compared as a whole list, so an extra entry fails as well. The
 * audio test lets SDL write its output to a file and reads the mixed level back from there.
 */
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "platform/engine_fixture.h"

namespace xq::platform {
namespace {

using testing::ElementsAre;

// Evaluated as the argument of the base constructor, so the variables are set before the engine
// exists. The final 1 overwrites what another test has left in the environment.
EngineOptions unseenWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    return {.platform = std::string(kPlatformWin32), .size = Size{960, 740}};
}

class WindowTest : public EngineFixture {
protected:
    WindowTest() : EngineFixture(unseenWindow()) {}

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void pushKey(SDL_Keycode key, Uint8 repeat = 0, Uint16 modifiers = 0) {
        push({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = key, .mod = modifiers}}});
    }
    static void pushWindowEvent(Uint8 what) { push({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }
};

TEST_F(WindowTest, EventsReachTheAppUntilTheWindowCloses) {
    for (const auto key : {sys::kEventPause, sys::kEventResume, sys::kEventTouchRaw})
        engine.system().set(key, 1);
    for (const SDL_Keycode key : {SDLK_KP_ENTER, SDLK_SELECT, SDLK_AC_BACK, SDLK_q}) pushKey(key);
    // A held Return must leave no entry, while a held Left counts as another press and gives key
    // 37.
    pushKey(SDLK_RETURN, 1);
    pushKey(SDLK_LEFT, 1);
    // The window's 100, 150 arrives as 200, 100, which fits a scale of 2 below a bar of 100: 100 *
    // 2 and (150 - 100) * 2.
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 150}});
    // Losing the focus and being minimized together make a single pause.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    push({.type = SDL_QUIT});
    engine.run();
    EXPECT_THAT(app.takeEntries(),
                ElementsAre("key 13", "key 13", "key 27", "key 81", "key 37", "touch 0 at 200 100",
                            "touch 3 at 200 100", "pause", "resume", "shutdown"));
}

TEST_F(WindowTest, TheEditorTakesAPaste) {
    engine.openTextInput({.tag = "t"});
    SDL_SetClipboardText("楚河汉界");
    pushKey(SDLK_v, 0, KMOD_LCTRL);
    pushKey(SDLK_RETURN);
    push({.type = SDL_QUIT});
    engine.run();
    EXPECT_THAT(app.takeEntries(), ElementsAre("t accepted [楚河汉界]", "shutdown"));
}

TEST_F(WindowTest, TimersRunAndASignalShutsTheAppDown) {
    engine.audio().playEffect("with no device.ogg", false);
    // No quit event is queued here, so run() ends only if the timer fires and the signal is caught
    // and turned into a shutdown.
    scene.setAnimHandler(scene.createAnim({.durationMs = 30}), {&owner, [] { std::raise(SIGTERM); }});
    engine.run();
    EXPECT_THAT(app.takeEntries(), ElementsAre("shutdown"));
}

TEST(Display, ItsAbsenceIsAnErrorWithAReason) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    const test::TempFolder data;
    EXPECT_THAT([&] { Engine({.dataDir = data.path()}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
}

/// A second of a constant level, in the device's own format.
void writeLevel(const std::filesystem::path& file, std::int16_t level) {
    // Two channels of 44100 samples are 88200 values, or 176400 bytes.
    const std::vector<std::int16_t> samples(2 * 44100, level);
    const auto bytes = std::uint32_t(2 * samples.size());
    const std::uint32_t header[] = {0x46464952, 36 + bytes, 0x45564157, 0x20746d66, 16,   0x00020001,
                                    44100,      4 * 44100,  0x00100004, 0x61746164, bytes};
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header)
        .write(reinterpret_cast<const char*>(samples.data()), bytes);
}

bool eventuallyEndsAt(const std::filesystem::path& recording, std::int16_t level) {
    for (int attempt = 0; attempt < 6000; ++attempt) {
        // Stays -1, which no caller expects, while the file is missing or shorter than one sample.
        // The loop gives up after 6000 * 10 ms, about a minute.
        std::int16_t last = -1;
        std::ifstream(recording, std::ios::binary)
            .seekg(-2, std::ios::end)
            .read(reinterpret_cast<char*>(&last), 2);
        if (last == level) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Audio, MusicAndEffectsAreMixedAtTheirVolumes) {
    const test::TempFolder folder;
    const std::filesystem::path recording = folder.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    writeLevel(folder.path() / "music.wav", 4000);
    writeLevel(folder.path() / "effect.wav", 400);

    Audio audio(folder.path(), true);
    audio.playEffect("missing.wav", false);
    audio.setMusicVolume(0.5);
    audio.setEffectVolume(0.25);
    audio.playMusic("music.wav", true);
    const int effect = audio.playEffect("effect.wav", true);
    // 4000 * 0.5 + 400 * 0.25 = 2100; with the music paused 100 is left, and with the effect
    // stopped 2000.
    EXPECT_TRUE(eventuallyEndsAt(recording, 2100));
    audio.pauseMusic();
    EXPECT_TRUE(eventuallyEndsAt(recording, 100));
    audio.stopEffect(effect);
    audio.resumeMusic();
    EXPECT_TRUE(eventuallyEndsAt(recording, 2000));
    EXPECT_EQ(audio.music(), "music.wav");
}

}  // namespace
}  // namespace xq::platform
