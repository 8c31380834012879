#include "platform/window/window.h"

#include <csignal>
#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include "platform/paint/compositor.h"

namespace xq::platform {
namespace {

/// The design's own size where the display has room for it and a title bar, or is exactly that large.
Size suitableSize() {
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0) return {1280, 720};
    const double fit = std::min(room.w / kScreen.width, room.h / kScreen.height);
    const double scale = fit >= 1 ? 1 : fit * 0.9;
    return {std::round(kScreen.width * scale), std::round(kScreen.height * scale)};
}

SDL_Window* openWindow(const EngineOptions& options) {
    const Size size = options.size.value_or(suitableSize());
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, int(size.width), int(size.height), flags);
    if (!window) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    if (SDL_Surface* icon = IMG_Load((options.assetDir / "icon.png").c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    return window;
}

SDL_Rect toSdl(const Rect& r) {
    return {int(r.x), int(r.y), int(r.width), int(r.height)};
}

}  // namespace

Window::Video::Video() {
    // Left to itself, SDL would fall back on a display that nobody can see. The environment still overrules.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // SDL turns these into a request to quit only if it finds them unhandled; a shell may have muted them.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // Closing the terminal ends the game in the same way, unless it was started to outlive that.
    if (std::signal(SIGHUP, [](int) { std::raise(SIGTERM); }) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("there is no display to show the game on ({})", SDL_GetError()));
    }
    // Or each frame would go through OpenGL, which without a GPU costs many times the painting.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

Window::Window(const EngineOptions& options, Engine& engine)
    : m_engine(engine), m_window(openWindow(options), SDL_DestroyWindow) {
    SDL_StopTextInput();
}

Window::~Window() = default;

Size Window::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window.get(), &width, &height);
    return {double(width), double(height)};
}

Point Window::toScreen(int x, int y) const {
    return letterbox(size()).inverse().value_or(Transform{})(Point{double(x), double(y)});
}

Bitmap& Window::frame() {
    // SDL frees the surface and makes another when the size changes.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window.get());
    if (!surface) throw std::runtime_error(fmt::format("cannot draw in the window: {}", SDL_GetError()));
    const bool direct = surface->format->format == SDL_PIXELFORMAT_XRGB8888;
    if (m_frame && m_frame->width() == surface->w && m_frame->height() == surface->h &&
        (!direct || m_frame->row(0).data() == surface->pixels)) {
        return *m_frame;
    }
    m_engine.invalidate();
    return direct ? m_frame.emplace(surface->pixels, surface->w, surface->h, surface->pitch, true)
                  : m_frame.emplace(surface->w, surface->h, true);
}

void Window::present(std::span<const Rect> areas) {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window.get());
    std::vector<SDL_Rect> rects;
    for (const Rect& area : areas) {
        const SDL_Rect r = rects.emplace_back(toSdl(area));
        auto* target = static_cast<Uint8*>(surface->pixels) + r.y * surface->pitch +
                       r.x * surface->format->BytesPerPixel;
        const void* source = &m_frame->row(r.y)[r.x];
        if (source == target) continue;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_XRGB8888, source, m_frame->width() * 4,
                          surface->format->format, target, surface->pitch);
    }
    SDL_UpdateWindowSurfaceRects(m_window.get(), rects.data(), static_cast<int>(rects.size()));
}

void Window::setTextField(std::optional<Rect> field) {
    if (field) field = letterbox(size()).bounds(*field);
    if (std::exchange(m_textField, field) == field) return;
    if (!field) return SDL_StopTextInput();
    SDL_StartTextInput();
    const SDL_Rect rect = toSdl(*field);
    SDL_SetTextInputRect(&rect);
}

}  // namespace xq::platform
