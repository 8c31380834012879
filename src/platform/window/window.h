#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>

#include "platform/engine.h"
#include "platform/paint/bitmap.h"

struct SDL_Window;
union SDL_Event;

namespace xq::platform {

/// The window on the desktop: shows the frame, and turns what happens to it into the engine's input.
class Window {
public:
    /// Throws when there is no display.
    Window(const EngineOptions& options, Engine& engine);
    ~Window();

    /// The pixels to paint. They are the window's own where its format allows.
    Bitmap& frame();
    void present(std::span<const Rect> areas);

    /// Sleeps until something happens, at most for `limit`, and hands all that has happened to the engine.
    void handleEvents(std::chrono::milliseconds limit);
    /// Ends that sleep. Safe on any thread.
    static void wake();

    /// Lets typing and the input method through, for a field at this place of `kScreen`. Without a field
    /// they stay off, or the input method would swallow the game's keys.
    void setTextField(std::optional<Rect> field);

    /// Text is arriving faster than hands type it. On-screen keyboards lend each character a key for a
    /// moment only, so a frame painted now would make us read the next one too late.
    bool isAmidTyping() const;

private:
    struct Video {
        Video();
        ~Video();
    };

    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    bool handleShortcut(const SDL_Event& event);
    void handleButton(const SDL_Event& event);
    void paste();
    Size size() const;
    Point toScreen(int x, int y) const;

    Engine& m_engine;
    Video m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::optional<Bitmap> m_frame;
    std::optional<Rect> m_textField;
    std::optional<Clock::Duration> m_lastTyped;
};

}  // namespace xq::platform
