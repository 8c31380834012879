#pragma once

#include <any>
#include <chrono>
#include <string_view>

namespace xq {

/// Turns the engine's entries into events of the dispatcher.
class NativeEvent {
public:
    NativeEvent() = delete;

    /// The engine settings that every run starts with.
    static void initGame();

    /// Sends a `CallMessage`.
    static void eventCall(std::string_view callName, std::any data = {});

    /// The host has answered a call. A remote's keys arrive this way too.
    static void onEventCall();
    /// Sends the key action that the call's answer names, if it names one.
    static void onKeyDown(std::string_view callName);
    static void onWinKeyDown(int code);
    static void onBackPressed();
    static void onEventPause();
    static void onEventResume();
};

/// What the Windows host calls in place of answering through the store.
class Win32HostEvent {
public:
    Win32HostEvent() = delete;

    static void gen_guid();
};

/// True if the caller is to do nothing, because no more than `gap` whole seconds have passed since the last
/// call that was let through. All callers share that one time.
bool repeat_guard(std::chrono::seconds gap);

}  // namespace xq
