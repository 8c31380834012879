#pragma once

#include <string>

#include "platform/scene_types.h"

namespace xq::platform {

/// What the engine calls in the app: on one thread, one entry at a time, inside the current `AppRun`.
class Entries {
public:
    virtual ~Entries() = default;

    /// Starts the app in a fresh run, at launch and after `Engine::restart`.
    virtual void onLoad(int width, int height) = 0;
    /// Starts the error screen in a fresh run, after an exception has left an entry.
    virtual void onErrorLoad(int width, int height) = 0;
    /// The last entry before the program ends: time to take the screens down.
    virtual void onShutdown() = 0;

    /// Every touch, before the drawings get it, while "event_touch_raw" is on.
    virtual void onRawTouch(FingerAction action, double x, double y, DrawingId drawing) = 0;
    /// The host has left an answer in the store. On "android" the remote's keys come this way.
    virtual void onHostCall() = 0;
    /// The system's own back button, which is not the remote's Back key.
    virtual void onBackPressed() = 0;
    /// A Windows key code, on "win32".
    virtual void onKeyCode(int code) = 0;
    /// Raised while "event_pause" and "event_resume" are on.
    virtual void onPause() = 0;
    virtual void onResume() = 0;
    /// A time-out that was set with the host has run out.
    virtual void onTimeout() = 0;
    /// The player has closed the editor that was opened with `tag`. The text is UTF-8.
    virtual void onTextInputClosed(const std::string& tag, const std::string& text, bool accepted) = 0;
};

}  // namespace xq::platform
