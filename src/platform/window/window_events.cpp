/*
 * Carries SDL's events to the engine. `handleEvents` sleeps for the first one and passes it, and
 * those already queued behind it, to `handle`, which picks the engine call by type. A key press is
 * tried as a shortcut, then as a remote-control key, then as a Windows key code, and the first
 * match takes it. Whether `m_textField` is set decides if pasting, Shift+Enter and repeated key
 * codes count.
 */
#include <SDL.h>

#include "platform/window/window.h"

namespace xq::platform {
namespace {

using SdlText = std::unique_ptr<char, decltype(&SDL_free)>;

std::optional<Key> remoteKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
        case SDLK_SELECT: return Key::Ok;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        default: return std::nullopt;
    }
}

// SDL numbers letters by their lowercase characters, Windows by the capitals: `SDLK_c` gives 'A' +
// 2 = 67, and F5 gives 112 + 4 = 116. Digits, space and tab have the same number in both.
std::optional<int> windowsCodeOf(SDL_Keycode key) {
    constexpr int kF1 = 112;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_F1 && key <= SDLK_F12) return kF1 + (key - SDLK_F1);
    if ((key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE || key == SDLK_TAB) return key;
    switch (key) {
        case SDLK_BACKSPACE: return key_code::kBackspace;
        case SDLK_DELETE: return key_code::kDelete;
        case SDLK_HOME: return key_code::kHome;
        case SDLK_END: return key_code::kEnd;
        default: return std::nullopt;
    }
}

}  // namespace

void Window::wake() {
    // `handle` ignores this type; its arrival alone ends the wait in `handleEvents`.
    SDL_Event event{.type = SDL_USEREVENT};
    SDL_PushEvent(&event);
}

bool Window::isAmidTyping() const {
    return m_lastTyped && m_engine.clock().elapsed() - *m_lastTyped < std::chrono::milliseconds(28);
}

void Window::handleEvents(std::chrono::milliseconds limit) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(limit.count()))) return;
    // A key that opens the editor must switch typing on before the next key is read.
    const bool wasEditing = m_engine.textInput().has_value();
    // The wait has already taken the first event off the queue, so it is handled before polling
    // for more. Once the engine wants to exit or editing starts or stops, the remaining events
    // stay queued for the next call.
    do {
        handle(event);
    } while (!m_engine.exitRequested() && m_engine.textInput().has_value() == wasEditing &&
             SDL_PollEvent(&event));
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return m_engine.exit();
        case SDL_WINDOWEVENT: return handleWindowEvent(event);
        case SDL_KEYDOWN: return handleKey(event);
        case SDL_TEXTINPUT:
            m_lastTyped = m_engine.clock().elapsed();
            return m_engine.typeText(event.text.text);
        case SDL_TEXTEDITING: return m_engine.composeText(event.edit.text);
        // SDL leaves the extended text to the receiver to free. The temporary owner lives until
        // the call has returned, so the text is still valid while the engine reads it.
        case SDL_TEXTEDITING_EXT: return m_engine.composeText(SdlText(event.editExt.text, SDL_free).get());
        // SDL reports the first finger on a touch screen as the mouse.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return handleButton(event);
        case SDL_MOUSEMOTION:
            // Brings back the pointer that `handleKey` hides in fullscreen.
            SDL_ShowCursor(SDL_ENABLE);
            return m_engine.touch(kFingerMove, toScreen(event.motion.x, event.motion.y));
        default: return;
    }
}

void Window::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return m_engine.pause();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return m_engine.resume();
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return m_engine.invalidate();
        default: return;
    }
}

void Window::handleKey(const SDL_Event& event) {
    if (handleShortcut(event)) return;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool repeated = event.key.repeat != 0;
    if (const auto remote = remoteKeyOf(key)) {
        // From the sofa, an idle mouse pointer is only in the way.
        if (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) SDL_ShowCursor(SDL_DISABLE);
        // A held OK or Back would run on through the screens that follow.
        if (!repeated || (remote != Key::Ok && remote != Key::Back)) m_engine.pressKey(*remote);
    } else if (const auto code = windowsCodeOf(key); code && (!repeated || m_textField)) {
        // A held key repeats only while a text field is set; elsewhere it counts once.
        m_engine.pressKeyCode(*code);
    }
}

// True means the key is used up, so Alt+Enter does not also arrive as `Key::Ok`.
bool Window::handleShortcut(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const auto with = [&](int modifier) { return (event.key.keysym.mod & modifier) != 0; };
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_F11 || (enter && with(KMOD_ALT))) {
        const bool full = SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN;
        // Without this check a held F11 would keep flipping the mode. The repeats still count as
        // handled.
        if (!event.key.repeat)
            SDL_SetWindowFullscreen(m_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (m_textField &&
               ((key == SDLK_v && with(KMOD_CTRL)) || (key == SDLK_INSERT && with(KMOD_SHIFT)))) {
        paste();
    } else if (m_textField && enter && with(KMOD_SHIFT)) {
        m_engine.typeText("\n");
    } else {
        return false;
    }
    return true;
}

void Window::paste() {
    // The clipboard text is a copy that SDL expects the caller to free. Pasting leaves
    // `m_lastTyped` alone, so it does not count as fast typing.
    if (const SdlText text{SDL_GetClipboardText(), SDL_free}) m_engine.typeText(text.get());
}

void Window::handleButton(const SDL_Event& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
        m_engine.touch(down ? kFingerDown : kFingerUp, toScreen(event.button.x, event.button.y));
    } else if (event.button.button == SDL_BUTTON_X1 && down) {
        // Only the press goes back, so one click of the side button is one step.
        m_engine.pressSystemBack();
    }
}

}  // namespace xq::platform
