/*
 * Drives the engine through time: it delivers letters, runs ticks and paints frames. With a
 * window, `runOnce` sleeps until something is due, then handles mail, a due tick and the frame, in
 * that order. A headless engine takes its time from `advance`, which steps the clock from tick to
 * tick and pumps the mail after each. Both rely on `tickFrom` for the tick grid, and on
 * `showFrame` and `composite` to repaint as little as they can.
 */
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
// The longest sleep while `frameIsLate`.
constexpr std::chrono::milliseconds kFrameRetry = 3ms;

}  // namespace

bool Engine::Parts::deliverMail() {
    int delivered = 0;
    // Checked before each letter, as the last one may have shut the app down. Inside an entry
    // nothing is taken. Of 300 letters, 256 go now and 44 next round, before which the loop does
    // not sleep.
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
    // The first multiple of the interval that is not before `time` and is after the last tick.
    // With 10 ms and a last tick at 20 ms, both 20 and 25 ms give 30 ms. Taking off 1 ns lets a
    // `time` of exactly 30 ms give 30, not 40.
    return (std::max(time - 1ns, sceneData.tickTime) / interval + 1) * interval;
}

std::optional<Clock::Duration> Engine::Parts::nextBusyTick() const {
    // While paused, movement counts as rest, so only the next event can call for a tick. With
    // neither movement nor event there is no due time.
    const bool atRest = paused || (shownMovers && shownMovers->isCurrent() ? shownMovers->areAtRest()
                                                                           : Movers(sceneData).areAtRest());
    const auto activity = atRest ? nextEvent(sceneData) : sceneData.tickTime;
    return activity ? std::optional(tickFrom(*activity)) : std::nullopt;
}

void Engine::Parts::tick() {
    // Each event is an entry of its own, so an exception in one does not hold back the rest.
    for (const AnimId id : beginTick(sceneData, clock.elapsed())) {
        if (!isShutDown) enter([&] { reportEvent(sceneData, id); });
    }
}

void Engine::run() {
    while (!m_parts->exitRequested) runOnce();
    shutdown();
}

void Engine::runOnce() {
    Parts& parts = *m_parts;
    if (!parts.window) throw std::logic_error("a headless engine is driven by advance");
    const EditorPanel* editor = parts.panels.activeEditor();
    parts.window->setTextField(editor ? std::optional(editor->fieldOnScreen()) : std::nullopt);
    parts.window->handleEvents(parts.timeToSleep());
    if (parts.exitRequested) return;

    parts.deliverMail();
    if (const auto due = parts.nextBusyTick(); due && *due <= clock().elapsed()) parts.tick();
    if (parts.exitRequested) return;
    // An empty optional means late, while a count of 0 means that the frame was already up to
    // date. A frame put off during typing is late too and is soon retried.
    parts.frameIsLate = !parts.paused && (parts.window->isAmidTyping() || !parts.showFrame(false));
}

std::chrono::milliseconds Engine::Parts::timeToSleep() const {
    if (!mailbox.empty()) return 0ms;
    const auto longest = frameIsLate ? kFrameRetry : kLongestSleep;
    const auto due = nextBusyTick();
    if (!due) return longest;
    // Rounded up, as waking 0.4 ms early would find the tick not yet due. An overdue tick gives 0.
    return std::clamp(std::chrono::ceil<std::chrono::milliseconds>(*due - clock.elapsed()), 0ms, longest);
}

void Engine::advance(std::chrono::milliseconds time) {
    Parts& parts = *m_parts;
    if (parts.window || parts.inEntry)
        throw std::logic_error("only a headless engine, between entries, can be advanced");
    const Clock::Duration end = clock().elapsed() + time;
    pump();
    // Worked out anew each time, since an entry may change the interval. From 0 with 10 ms ticks,
    // advancing 25 ms runs those at 10 and 20 ms; the last 5 ms are stepped below.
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
        const Size size = options.size.value_or(kScreen.size());
        headlessFrame.emplace(int(size.width), int(size.height), true);
    }
    return *headlessFrame;
}

long Engine::paint() {
    return m_parts->showFrame(true).value_or(0);
}

std::optional<long> Engine::Parts::showFrame(bool mayWait) {
    const Clock::Duration began = clock.elapsed();
    const auto painted = composite(mayWait);
    if (!painted) return std::nullopt;
    if (painted->empty()) return 0;

    if (window) window->present(*painted);
    // Reached only when something was painted, so unchanged frames do not count towards the frame
    // rate.
    noteFrame(began);
    double pixels = 0;
    for (const Rect& area : *painted) pixels += area.area();
    return static_cast<long>(pixels);
}

std::optional<std::vector<Rect>> Engine::Parts::composite(bool mayWait) {
    Bitmap& target = frame();
    const bool outlined = isOn(sys::kShowImageRect);
    const bool justTheScene = !outlined && !panels.top();
    if (justTheScene && shownMovers && shownMovers->isCurrent() && shownMovers->onlySlide()) {
        return compositor.patch(shownMovers->items(), target);
    }

    // Dropped before the early return below, so that a frame put off is built in full next time.
    // It is set again only for the bare scene, because patching knows nothing of panels or
    // outlines.
    shownMovers.reset();
    DisplayList list = displayListOf(sceneData, outlined);
    panels.cover(list);
    if (!compositor.prepare(list) && !mayWait) return std::nullopt;
    if (justTheScene) shownMovers.emplace(sceneData);
    return compositor.paint(std::move(list), target);
}

void Engine::Parts::noteFrame(Clock::Duration began) {
    frameTime = clock.elapsed() - began;
    // Added before the trimming, so the deque is never empty there and the loop stops at this
    // entry at the latest.
    recentFrames.push_back(began);
    while (recentFrames.front() < began - 1s) recentFrames.pop_front();
}

void Engine::invalidate() {
    m_parts->compositor.invalidate();
    // Without this, `composite` could still take the short way and only patch what moved.
    m_parts->shownMovers.reset();
}

Color Engine::pixel(Point point) {
    paint();
    const Bitmap& frame = m_parts->frame();
    const Point at = letterbox(frame.rect().size())(point);
    return frame.colorAt(int(at.x), int(at.y));
}

bool Engine::saveFrame(const std::filesystem::path& png) {
    paint();
    return m_parts->frame().savePng(png);
}

}  // namespace xq::platform
