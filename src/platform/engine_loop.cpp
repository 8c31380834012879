#include <stdexcept>

#include "platform/engine_parts.h"
#include "platform/scene/motion.h"
#include "platform/scene/placing.h"

namespace xq::platform {
namespace {

using namespace std::chrono_literals;

/// A peer that floods us must not keep the ticks and the keys waiting.
constexpr int kLettersPerRound = 256;
/// A signal that arrives just before the loop falls asleep does not wake it.
constexpr std::chrono::milliseconds kLongestSleep = 500ms;

}  // namespace

bool Engine::Parts::deliverMail() {
    int delivered = 0;
    for (; delivered < kLettersPerRound && !inEntry && !isShutDown; ++delivered) {
        auto letter = mailbox.take();
        if (!letter) break;
        // What the letter holds is dropped inside the entry too.
        enter([&] { std::exchange(*letter, {})(); });
    }
    return delivered > 0;
}

Clock::Duration Engine::Parts::tickFrom(Clock::Duration time) const {
    const std::chrono::duration<double> setting(
        std::clamp(system.getDouble(sys::kAnimInterval, 1.0 / 60), 0.001, 60.0));
    const auto interval = std::chrono::round<Clock::Duration>(setting);
    return (std::max(time - 1ns, sceneData.tickTime) / interval + 1) * interval;
}

std::optional<Clock::Duration> Engine::Parts::nextBusyTick() const {
    const auto activity = nextActivity(sceneData);
    return activity ? std::optional(tickFrom(*activity)) : std::nullopt;
}

void Engine::Parts::tick() {
    for (const AnimId id : beginTick(sceneData, clock.elapsed())) {
        if (!isShutDown) enter([&] { reportEvent(sceneData, id); });
    }
}

void Engine::run() {
    Parts& parts = *m_parts;
    if (!parts.window) throw std::logic_error("a headless engine is driven by advance");
    while (!parts.exitRequested) {
        parts.deliverMail();
        if (const auto due = parts.nextBusyTick(); due && *due <= clock().elapsed()) parts.tick();
        if (parts.exitRequested) break;

        const EditorPanel* editor = parts.panels.activeEditor();
        parts.window->setTextField(editor ? std::optional(editor->fieldOnScreen()) : std::nullopt);
        if (!parts.paused) paint();

        const auto due = parts.nextBusyTick();
        const auto sleep =
            due ? std::chrono::ceil<std::chrono::milliseconds>(*due - clock().elapsed()) : kLongestSleep;
        parts.window->handleEvents(parts.mailbox.empty() ? std::clamp(sleep, 0ms, kLongestSleep) : 0ms);
    }
    shutdown();
}

void Engine::advance(std::chrono::milliseconds time) {
    Parts& parts = *m_parts;
    if (parts.window || parts.inEntry)
        throw std::logic_error("only a headless engine, between entries, can be advanced");
    const Clock::Duration end = clock().elapsed() + time;
    pump();
    for (auto due = parts.tickFrom(clock().elapsed()); due <= end; due = parts.tickFrom(clock().elapsed())) {
        clock().step(due - clock().elapsed());
        parts.tick();
        pump();
    }
    clock().step(std::max(end - clock().elapsed(), 0ns));
}

bool Engine::pump(std::chrono::milliseconds patience) {
    if (patience > 0ms) m_parts->mailbox.wait(patience);
    bool any = false;
    while (m_parts->deliverMail()) any = true;
    return any;
}

Bitmap& Engine::Parts::frame() {
    if (window) return window->frame();
    if (!headlessFrame) {
        const Size size = options.size.value_or(Size{kScreen.width, kScreen.height});
        headlessFrame.emplace(int(size.width), int(size.height), true);
    }
    return *headlessFrame;
}

long Engine::paint() {
    Parts& parts = *m_parts;
    const Clock::Duration began = clock().elapsed();
    DisplayList list = displayListOf(parts.sceneData, parts.isOn(sys::kShowImageRect));
    parts.panels.cover(list);
    const std::vector<Rect> painted = parts.compositor.paint(std::move(list), parts.frame());
    if (painted.empty()) return 0;

    if (parts.window) parts.window->present(painted);
    parts.noteFrame(began);
    double pixels = 0;
    for (const Rect& area : painted) pixels += area.area();
    return static_cast<long>(pixels);
}

void Engine::Parts::noteFrame(Clock::Duration began) {
    frameTime = clock.elapsed() - began;
    recentFrames.push_back(began);
    while (recentFrames.front() < began - 1s) recentFrames.pop_front();
}

void Engine::invalidate() {
    m_parts->compositor.invalidate();
}

Color Engine::pixel(Point point) {
    paint();
    const Bitmap& frame = m_parts->frame();
    const Point at = letterbox({frame.rect().width, frame.rect().height})(point);
    return frame.colorAt(int(at.x), int(at.y));
}

bool Engine::saveFrame(const std::filesystem::path& png) {
    paint();
    return m_parts->frame().savePng(png);
}

}  // namespace xq::platform
