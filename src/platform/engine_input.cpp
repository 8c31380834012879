/*
 * Routes keys, touches, text and pauses to whoever should get them. An open panel comes first;
 * otherwise input goes to the app through `raise` or `enter`, or, for the remote's keys outside
 * "win32", through the host. Key presses, submitted text and touches on a panel end with
 * `deliverMail`, so that letters they have caused are handled at once. A touch stays with the
 * side, panel or scene, on which its finger went down.
 */
#include "base/host_names.h"
#include "platform/engine_parts.h"

namespace xq::platform {
namespace {

struct KeyNames {
    std::string_view hostKey;
    int windowsCode;
};

KeyNames namesOf(Key key) {
    switch (key) {
        case Key::Up: return {kUpKey, key_code::kUp};
        case Key::Down: return {kDownKey, key_code::kDown};
        case Key::Left: return {kLeftKey, key_code::kLeft};
        case Key::Right: return {kRightKey, key_code::kRight};
        case Key::Ok: return {kCenterKey, key_code::kEnter};
        case Key::Back: break;
    }
    return {kBackKey, key_code::kEscape};
}

}  // namespace

void Engine::pressKey(Key key) {
    if (Panel* panel = m_parts->panels.top()) {
        panel->onKey(key);
    } else if (options().platform == kPlatformWin32) {
        pressKeyCode(namesOf(key).windowsCode);
    } else {
        services().host().sendRemoteKey(namesOf(key).hostKey);
    }
    // At once, because what this key opens decides where the next one goes.
    m_parts->deliverMail();
}

void Engine::pressKeyCode(int code) {
    if (EditorPanel* editor = m_parts->panels.activeEditor()) {
        // Any other overlay swallows the code, and with none open it is dropped unless the
        // platform is "win32".
        editor->onKeyCode(code);
    } else if (!m_parts->panels.top() && options().platform == kPlatformWin32) {
        m_parts->raise([&](Entries& app) { app.onKeyCode(code); });
    }
}

void Engine::pressSystemBack() {
    if (m_parts->panels.top()) {
        pressKey(Key::Back);
    } else if (m_parts->isOn(sys::kBackpressExit)) {
        exit();
    } else {
        m_parts->raise(&Entries::onBackPressed);
    }
}

void Engine::touch(FingerAction action, Point point) {
    Parts& parts = *m_parts;
    if (action == kFingerDown) {
        // A finger that is still down is cancelled at its last point first, so that its gesture
        // does not stay half done.
        parts.cancelTouch();
        parts.finger = Parts::Finger{.onPanel = parts.panels.top() != nullptr};
    }
    if (!parts.finger || parts.isShutDown) return;
    parts.finger->point = point;
    const bool onPanel = parts.finger->onPanel;
    // Forgotten before anyone is told: code called below may call `pause`, whose `cancelTouch`
    // would otherwise cancel a finger that has already gone.
    if (action == kFingerUp || action == kFingerCancel) parts.finger.reset();

    if (onPanel) {
        // The panel may have closed since the finger went down. The rest of the touch is then
        // dropped, not handed to the scene beneath.
        if (Panel* panel = parts.panels.top()) panel->onTouch(action, point);
        parts.deliverMail();
        return;
    }
    if (parts.isOn(sys::kEventTouchRaw)) {
        parts.raise([&](Entries& app) { app.onRawTouch(action, point.x, point.y, scene().hitTest(point)); });
    }
    // An entry of its own, so that an exception caught from `onRawTouch` does not keep the touch
    // from the drawings.
    enter([&] { parts.gesture.deliver(action, point); });
}

void Engine::Parts::cancelTouch() {
    if (finger) engine.touch(kFingerCancel, finger->point);
}

void Engine::pause() {
    if (std::exchange(m_parts->paused, true)) return;
    m_parts->cancelTouch();
    if (m_parts->isOn(sys::kEventPause)) m_parts->raise(&Entries::onPause);
}

void Engine::resume() {
    if (!std::exchange(m_parts->paused, false)) return;
    // The loop shows no frames while paused, so the next one is painted whole, whether or not the
    // app wants the event.
    invalidate();
    if (m_parts->isOn(sys::kEventResume)) m_parts->raise(&Entries::onResume);
}

void Engine::openTextInput(TextInput input) {
    m_parts->panels.openEditor(std::move(input), [this](const TextInput& result, bool accepted) {
        m_parts->raise([&](Entries& app) { app.onTextInputClosed(result.tag, result.text, accepted); });
    });
}

void Engine::closeTextInput() {
    m_parts->panels.closeEditor();
}

std::optional<TextInput> Engine::textInput() const {
    const EditorPanel* editor = m_parts->panels.editor();
    return editor ? std::optional(editor->current()) : std::nullopt;
}

void Engine::typeText(const std::string& text) {
    if (EditorPanel* editor = m_parts->panels.activeEditor()) editor->type(text);
}

void Engine::composeText(const std::string& text) {
    if (EditorPanel* editor = m_parts->panels.activeEditor()) editor->compose(text);
}

void Engine::submitText(const std::string& text) {
    if (EditorPanel* editor = m_parts->panels.activeEditor()) editor->submit(text);
    m_parts->deliverMail();
}

std::vector<std::string> Engine::overlayTexts() const {
    const Panel* panel = m_parts->panels.top();
    return panel ? panel->texts() : std::vector<std::string>{};
}

}  // namespace xq::platform
