#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/duration.h"

namespace xq {

/// The engine's system values, its clocks, and the ways to end a run.
class System {
public:
    System() = delete;

    static std::string getResolution();
    static std::string getLanguage();
    static std::string getCountry();
    /// One of the `kPlatform...` words.
    static std::string getPlatform();
    static bool isWin32();
    /// The text of the error that ended the last run.
    static std::string getScriptError();
    static std::string getWindowsGuid();
    static int getScreenWidth();
    static int getScreenHeight();

    static int getResNum();
    static int getAnimNum();
    static int getPropNum();
    static int getDrawingNum();
    static int getTickTime();
    static int getFrameTime();
    static int getFrameRate();
    static int getTextureAlloc();
    static int getTextureSwitch();

    static void setClearBackground(bool on = false);
    static void setAlertError(bool on = false);
    static void setDrawImmediatelyAfterTouchdown(bool on = false);
    static void setShowImageRect(bool on = false);
    static void setAndroidLog(bool on = false);
    static void setSocketLog(bool on = false);
    static void setBackpressExit(bool on = false);
    static void setSocketHeader(int size = 9);
    static void setToErrorScriptInWin32(bool on = false);
    static void setEventTouchRaw(bool on = false);
    static void setEventResume(bool on = false);
    static void setEventPause(bool on = false);
    static void setAnimInterval(Seconds interval = Seconds(1.0 / 60));
    static void setLastScriptError(std::string_view text);
    static void setWin32ConsoleColor(int color);

    /// For measuring how long something took. It never runs backwards, and it runs while the process sleeps.
    static Seconds getClock();
    /// The time of day, which the user may set back.
    static std::chrono::sys_seconds getWallClock();

    /// Ends the program once the running entry has returned. The screens are taken down in order.
    static void exit();
    /// Drops this run once the running entry has returned, and starts the app from nothing.
    static void restart();
};

}  // namespace xq
