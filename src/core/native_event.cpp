/*
 * Turns what the engine and its host report, such as answered calls, key codes, the back button,
 * pause and resume, into events on the shared EventDispatcher, and applies the settings a run
 * starts with. Named keys from the host and numeric Windows codes are looked up in one table, so
 * both end in the same key action. Back presses pass through repeat_guard first, whose single time
 * is kept in the AppRun storage and shared by its callers.
 */
#include "core/native_event.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/app_run.h"
#include "base/game_config.h"
#include "base/host_names.h"
#include "core/event_dispatcher.h"
#include "core/game_string.h"
#include "core/host_call.h"
#include "core/sound.h"
#include "core/sound_manager.h"
#include "core/system.h"

namespace xq {
namespace {

struct KeyNames {
    KeyAction action;
    std::string_view hostName;
    int windowsCode;
};

constexpr auto KEYS = std::to_array<KeyNames>({
    {UP_KEY, kUpKey, 38},
    {DOWN_KEY, kDownKey, 40},
    {LEFT_KEY, kLeftKey, 37},
    {RIGHT_KEY, kRightKey, 39},
    {OK_KEY, kCenterKey, 13},
    {BACK_KEY, kBackKey, 27},
});
constexpr int WINDOWS_Q = 81;
constexpr int WINDOWS_SPACE = 32;

constexpr int SOCKET_HEADER_SIZE = 14;
constexpr int CONSOLE_GREEN = 10;

// Empty until a first call has been let through, so that call is not held back.
struct RepeatGuard {
    std::optional<std::chrono::sys_seconds> REPEAT_GUARD_TIME;
};

EventDispatcher& events() {
    return EventDispatcher::getInstance();
}

bool isAndroid() {
    return System::getPlatform() == kPlatformAndroid;
}

}  // namespace

void NativeEvent::initGame() {
    GameString::load("string");
    System::setAnimInterval(25ms);
    System::setEventResume(true);
    System::setEventPause(true);
    System::setToErrorScriptInWin32(false);
    System::setAndroidLog(false);
    System::setAlertError(false);
    System::setSocketLog(false);
    System::setWin32ConsoleColor(CONSOLE_GREEN);
    System::setClearBackground(true);
    System::setSocketHeader(SOCKET_HEADER_SIZE);
}

void NativeEvent::eventCall(std::string_view callName, std::any data) {
    events().dispatch(Event::Call, {callName, std::move(data)});
}

void NativeEvent::onEventCall() {
    const std::optional<std::string> callName = HostCall::answeredName();
    if (!callName) return;
    // In this order, so that an answer which a listener has consumed is never taken for a key.
    eventCall(*callName);
    onKeyDown(*callName);
}

void NativeEvent::onKeyDown(std::string_view callName) {
    // A call without an answer is looked up as an empty name; an answer that matches no row sends
    // nothing.
    const auto answer = HostCall(callName).answer();
    const auto key = std::ranges::find(KEYS, answer.value_or(""), &KeyNames::hostName);
    if (key != std::end(KEYS)) events().dispatch(Event::KeyDown, key->action);
}

void NativeEvent::onWinKeyDown(int code) {
    // Q takes the full back route, guard and Event::Back included, while code 27 is found in the
    // table and sends only the key event.
    if (code == WINDOWS_Q) {
        onBackPressed();
    } else if (code == WINDOWS_SPACE) {
        eventCall(SPACE_KEY);
    } else if (const auto key = std::ranges::find(KEYS, code, &KeyNames::windowsCode);
               key != std::end(KEYS)) {
        events().dispatch(Event::KeyDown, key->action);
    } else {
        // A code without a row travels as decimal text, so 65 arrives as "65".
        events().dispatch(Event::KeyDown, std::to_string(code));
    }
}

void NativeEvent::onBackPressed() {
    // The guard comes before both dispatches, so a repeated press is dropped as a whole and
    // listeners never get one of the two events alone.
    if (repeat_guard(1s)) return;
    events().dispatch(Event::KeyDown, BACK_KEY);
    events().dispatch(Event::Back);
}

void NativeEvent::onEventPause() {
    if (isAndroid()) Sound::pauseMusic();
    events().dispatch(Event::Pause);
}

void NativeEvent::onEventResume() {
    // The music is settled before Event::Resume goes out, so listeners run after it. With the
    // toggle off it is paused explicitly instead of being left as it was.
    if (isAndroid()) {
        if (SoundManager::getInstance().getMusicToggle()) {
            Sound::resumeMusic();
        } else {
            Sound::pauseMusic();
        }
    }
    events().dispatch(Event::Resume);
}

// Sends the call event directly: no answered name is asked for and no key is looked up.
void Win32HostEvent::gen_guid() {
    NativeEvent::eventCall(Kwin32Call);
}

bool repeat_guard(std::chrono::seconds gap) {
    auto& last = AppRun::local<RepeatGuard>().REPEAT_GUARD_TIME;
    const std::chrono::sys_seconds now = System::getWallClock();
    // A clock that was set back must not lock the caller out until it has caught up.
    if (last && now >= *last && now - *last <= gap) return true;
    // Only a call that is let through moves the time, so a stream of refused calls cannot prolong
    // the wait. With a gap of 1 and a last time of 100, calls at 100 and 101 are refused and one
    // at 102 passes.
    last = now;
    return false;
}

}  // namespace xq
