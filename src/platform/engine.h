#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/paths.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/entries.h"
#include "platform/input.h"
#include "platform/net/socket_link.h"
#include "platform/scene.h"
#include "platform/system_values.h"

namespace xq::platform {

class Services;

struct EngineOptions {
    /// No window and no sound, and a clock that moves only in `advance`.
    bool headless = false;
    /// `kPlatformAndroid` or `kPlatformWin32`.
    std::string platform{kPlatformAndroid};
    /// Of the window or the headless frame. Absent: what suits the display, or 1920 x 1080.
    std::optional<Size> size;
    bool fullscreen = false;
    std::string title = "中国象棋";
    std::filesystem::path dataDir;
    std::filesystem::path picturesDir;
    /// The computer opponent.
    std::filesystem::path enginePath;
    std::filesystem::path assetDir = assetFolder();
    SocketTimings socketTimings;
};

/// The 2D engine: owns the scene, the services, the main loop and the app's current `AppRun`. Several
/// headless ones may live side by side on one thread.
class Engine {
public:
    /// Throws a `std::runtime_error` worded for the player when there is no display or another copy holds
    /// the data folder. A data folder that cannot be used is only noted (`DataFolder::problem`).
    explicit Engine(EngineOptions options);
    ~Engine();

    /// The engine whose entry is running. Throws outside every entry.
    static Engine& current();

    const EngineOptions& options() const;
    Scene& scene();
    Audio& audio();
    SystemValues& system();
    Clock& clock();
    Services& services();

    // The life of the app

    /// Raises the load entry. `entries` must last for as long as the engine is driven; the engine's
    /// destructor raises no entry.
    void start(Entries& entries);
    /// Drives a window until `exit`, its closing, SIGINT, SIGTERM or SIGHUP, and then calls `shutdown`.
    void run();
    /// One round of that: sleeps until there is something to do, does it and shows the result.
    void runOnce();
    /// Raises the shutdown entry, once. No entry follows it.
    void shutdown();
    /// Asks `run` to end when the running entry is over.
    void exit();
    bool exitRequested() const;
    /// When the running entry is over, drops the run and the scene and raises the load entry again.
    void restart();

    /// The one way into the app: runs `code` in the current run and in a `CallScope`. An exception is
    /// logged, kept as the last script error and leads to the error entry (on "win32" only if that is
    /// switched on); the answer is then false. Inside another entry it just runs `code`.
    bool enter(const std::function<void()>& code);
    /// How many entries have ended in an exception.
    int errorCount() const;

    // The text editor

    /// Takes the place of one that is open, which is not reported.
    void openTextInput(TextInput input);
    /// Closes it without a report.
    void closeTextInput();
    /// What it was opened with and the text it now holds; absent while it is closed.
    std::optional<TextInput> textInput() const;

    // Input, by the same route as the window's. An open overlay takes all of it. The app has heard
    // of it when the call returns.

    void pressKey(Key key);
    /// Any other key, by its Windows code: 8 is Backspace, 32 Space, 81 Q. The app gets it on "win32" only.
    void pressKeyCode(int code);
    void pressSystemBack();
    /// In the coordinates of `kScreen`.
    void touch(FingerAction action, Point point);
    void typeText(const std::string& text);
    /// What an input method is still putting together.
    void composeText(const std::string& text);
    /// Replaces the editor's text and accepts it.
    void submitText(const std::string& text);
    void pause();
    void resume();

    // Driving a headless engine

    /// Moves the clock on, and runs each tick on the way and whatever the services have delivered.
    void advance(std::chrono::milliseconds time);
    /// Runs what the services have delivered, waiting up to `patience` of real time for the first of it.
    /// The clock stands still. Answers whether there was anything.
    bool pump(std::chrono::milliseconds patience = {});
    /// Brings the frame up to date, and answers how many pixels that painted.
    long paint();
    /// Makes the next `paint` paint everything.
    void invalidate();
    /// The colour of the up-to-date frame at a point of `kScreen`.
    Color pixel(Point point);
    bool saveFrame(const std::filesystem::path& png);
    /// The texts of the topmost overlay (editor, picker or message); empty when none is open.
    std::vector<std::string> overlayTexts() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace xq::platform
