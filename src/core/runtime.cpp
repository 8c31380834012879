/*
 * Receives the engine's entries and passes them on: keys, host calls, pause and resume to
 * NativeEvent, touches and timeouts straight to the dispatcher, closed text inputs to TextInput.
 * Loading first connects the Windows host and then runs the app's own load function.
 */
#include "core/runtime.h"

#include "core/engine_access.h"
#include "core/event_dispatcher.h"
#include "core/native_event.h"
#include "core/state_machine.h"
#include "core/text_input.h"
#include "platform/services.h"

namespace xq {
namespace {

// gen_guid is a static function, so there is no object whose lifetime the callback could follow.
void connectWindowsHost() {
    engine().services().host().entries().onGuid = Callback<void()>::unowned(&Win32HostEvent::gen_guid);
}

}  // namespace

Runtime::Runtime(LoadEntry load, LoadEntry errorLoad)
    : m_load(std::move(load)), m_errorLoad(std::move(errorLoad)) {}

void Runtime::onLoad(int width, int height) {
    connectWindowsHost();
    m_load(width, height);
}

void Runtime::onErrorLoad(int width, int height) {
    // Connected here as well as in onLoad, and before the app's function, so the entry is in place
    // whichever way the run starts.
    connectWindowsHost();
    m_errorLoad(width, height);
}

void Runtime::onShutdown() {
    StateMachine::releaseInstance();
}

void Runtime::onRawTouch(FingerAction action, double x, double y, platform::DrawingId drawing) {
    EventDispatcher::getInstance().dispatch(Event::RawTouch, {action, x, y, drawing.value, drawing.value});
}

void Runtime::onHostCall() {
    NativeEvent::onEventCall();
}

void Runtime::onBackPressed() {
    NativeEvent::onBackPressed();
}

void Runtime::onKeyCode(int code) {
    NativeEvent::onWinKeyDown(code);
}

void Runtime::onPause() {
    NativeEvent::onEventPause();
}

void Runtime::onResume() {
    NativeEvent::onEventResume();
}

void Runtime::onTimeout() {
    EventDispatcher::getInstance().dispatch(Event::Timeout);
}

void Runtime::onTextInputClosed(const std::string& tag, const std::string& text, bool accepted) {
    // A dismissed input becomes nullopt, which keeps it distinct from an empty text that was
    // accepted.
    TextInput::onClosed(tag, accepted ? std::optional(text) : std::nullopt);
}

}  // namespace xq
