#pragma once

#include <deque>

#include "base/app_run.h"
#include "platform/engine.h"
#include "platform/host/panel_stack.h"
#include "platform/paint/compositor.h"
#include "platform/scene/gesture.h"
#include "platform/scene/motion.h"
#include "platform/services.h"
#include "platform/window/window.h"

namespace xq::platform {

/// The inside of an `Engine`, shared by the files that implement it.
struct Engine::Parts {
    enum class Handover { None, Restart, Error };

    /// The finger that is down.
    struct Finger {
        Point point;
        bool onPanel = false;
    };

    Parts(Engine& owner, EngineOptions given);
    ~Parts();

    // engine.cpp: the life of the app
    void publishValues();
    bool isOn(std::string_view key) const { return system.getInt(key) != 0; }
    bool enter(const std::function<void()>& code);
    /// Calls the app, if it has been started and not shut down.
    void raise(const std::function<void(Entries&)>& entry);
    bool attempt(const std::function<void()>& code);
    void recordError(const std::string& what);
    void handOver();
    void beginRun();

    // engine_loop.cpp: time and frames
    bool deliverMail();
    /// The first tick at or after `time` that has not been run.
    Clock::Duration tickFrom(Clock::Duration time) const;
    std::optional<Clock::Duration> nextBusyTick() const;
    std::chrono::milliseconds timeToSleep() const;
    void tick();
    Bitmap& frame();
    /// Yields how many pixels it painted. Unless it may wait for pictures that are being decoded, it keeps
    /// the last frame meanwhile and yields nothing.
    std::optional<long> showFrame(bool mayWait);
    std::optional<std::vector<Rect>> composite(bool mayWait);
    void noteFrame(Clock::Duration began);

    // engine_input.cpp
    void cancelTouch();

    Engine& engine;
    const EngineOptions options;
    Clock clock;
    SystemValues system;
    Mailbox mailbox;
    PanelStack panels;
    /// Before the window, so that a second copy of the game is refused without one flashing up.
    Services services;
    std::optional<Window> window;
    Audio audio;

    SceneData sceneData;
    Scene scene{sceneData};
    Gesture gesture{sceneData};
    std::optional<Finger> finger;

    Compositor compositor;
    /// As of the last frame, if that showed just the scene and is still intact.
    std::optional<Movers> shownMovers;
    std::optional<Bitmap> headlessFrame;
    /// The window does not show the scene as it is, so the loop must soon try again.
    bool frameIsLate = true;
    Clock::Duration frameTime{};
    /// When the frames of the last second were painted.
    std::deque<Clock::Duration> recentFrames;

    Entries* entries = nullptr;
    std::unique_ptr<AppRun> run;
    Handover handover = Handover::None;
    int errors = 0;
    bool inEntry = false;
    bool paused = false;
    bool exitRequested = false;
    bool isShutDown = false;
};

}  // namespace xq::platform
