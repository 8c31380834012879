/*
 * Gives static access to the engine: getters read system values by key, setters write them, and
 * the rest forwards to the engine's clock and to its exit and restart. Nothing is cached here, so
 * a getter asks the engine at each call.
 */
#include "core/system.h"

#include "core/engine_access.h"

namespace xq {
namespace {

namespace sys = platform::sys;

// A key without a value reads as an empty text, so callers cannot tell missing from empty.
std::string text(std::string_view key) {
    return engine().system().getString(key).value_or("");
}

int number(std::string_view key) {
    return engine().system().getInt(key);
}

void set(std::string_view key, platform::SystemValues::Value value) {
    engine().system().set(key, std::move(value));
}

// Flags are stored as `kTrue` or `kFalse`, not as a bool. The setters that use this default to
// false, so calling one without an argument switches its flag off.
void setFlag(std::string_view key, bool on) {
    set(key, on ? kTrue : kFalse);
}

}  // namespace

std::string System::getResolution() {
    return text(sys::kResolution);
}

std::string System::getLanguage() {
    return text(sys::kLanguage);
}

std::string System::getCountry() {
    return text(sys::kCountry);
}

std::string System::getPlatform() {
    return text(sys::kPlatform);
}

// Reads the key that `setLastScriptError` writes, so a text set there is what this returns
// afterwards.
std::string System::getScriptError() {
    return text(sys::kScriptError);
}

std::string System::getWindowsGuid() {
    return text(sys::kWindowsGuid);
}

bool System::isWin32() {
    return getPlatform() == kPlatformWin32;
}

int System::getScreenWidth() {
    return number(sys::kScreenWidth);
}

int System::getScreenHeight() {
    return number(sys::kScreenHeight);
}

int System::getResNum() {
    return number(sys::kResNum);
}

int System::getAnimNum() {
    return number(sys::kAnimNum);
}

int System::getPropNum() {
    return number(sys::kPropNum);
}

int System::getDrawingNum() {
    return number(sys::kDrawingNum);
}

int System::getTickTime() {
    return number(sys::kTickTime);
}

int System::getFrameTime() {
    return number(sys::kFrameTime);
}

int System::getFrameRate() {
    return number(sys::kFrameRate);
}

int System::getTextureAlloc() {
    return number(sys::kTextureAlloc);
}

int System::getTextureSwitch() {
    return number(sys::kTextureSwitch);
}

void System::setClearBackground(bool on) {
    setFlag("clear_background", on);
}

void System::setAlertError(bool on) {
    setFlag(sys::kAlertError, on);
}

void System::setDrawImmediatelyAfterTouchdown(bool on) {
    setFlag("draw_immediately_after_touchdown", on);
}

void System::setShowImageRect(bool on) {
    setFlag(sys::kShowImageRect, on);
}

void System::setAndroidLog(bool on) {
    setFlag("android_log", on);
}

void System::setSocketLog(bool on) {
    setFlag("socket_log_file", on);
}

void System::setBackpressExit(bool on) {
    setFlag(sys::kBackpressExit, on);
}

void System::setToErrorScriptInWin32(bool on) {
    setFlag(sys::kErrorEntryInWin32, on);
}

void System::setEventTouchRaw(bool on) {
    setFlag(sys::kEventTouchRaw, on);
}

void System::setEventResume(bool on) {
    setFlag(sys::kEventResume, on);
}

void System::setEventPause(bool on) {
    setFlag(sys::kEventPause, on);
}

void System::setSocketHeader(int size) {
    set("socket_header", size);
}

// Passed on as a plain number of seconds: the default of 1/60 goes out as about 0.0167.
void System::setAnimInterval(Seconds interval) {
    set(sys::kAnimInterval, interval.count());
}

// Copied into a string, so the caller's text need not outlive the call.
void System::setLastScriptError(std::string_view text) {
    set(sys::kScriptError, std::string(text));
}

void System::setWin32ConsoleColor(int color) {
    set(kWin32ConsoleColor, color);
}

Seconds System::getClock() {
    return engine().clock().elapsed();
}

// Rounded down, not to the nearest: 12.9 s gives 12 s.
std::chrono::sys_seconds System::getWallClock() {
    return std::chrono::floor<std::chrono::seconds>(engine().clock().wall());
}

void System::exit() {
    engine().exit();
}

void System::restart() {
    engine().restart();
}

}  // namespace xq
