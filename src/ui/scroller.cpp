/*
 * Turns touches into offsets and reports each change to one callback. A drag moves the offset
 * directly; its release starts a fling, a rebound or neither. Both motions share one timer and the
 * speed fields that launch() fills, so starting one replaces the other. A fling that ends outside
 * the range hands over to a rebound, and a rebound ends exactly on the limit.
 */
#include "ui/scroller.h"

#include <algorithm>
#include <cmath>

#include "base/app_run.h"
#include "core/system.h"

namespace xq {

void Scroller::setDefaultFlippingFrames(int frames) {
    AppRun::local<Tuning>().flippingFrames = frames;
}

void Scroller::setDefaultFlippingSpeedFactor(double factor) {
    AppRun::local<Tuning>().flippingSpeedFactor = factor;
}

void Scroller::setDefaultFlippingOverFactor(double factor) {
    AppRun::local<Tuning>().flippingOverFactor = factor;
}

void Scroller::setDefaultReboundFrames(int frames) {
    AppRun::local<Tuning>().reboundFrames = frames;
}

Scroller::Scroller(double frameHeight, double contentHeight)
    : m_tuning(AppRun::local<Tuning>()), m_height(frameHeight), m_maxHeight(contentHeight) {}

double Scroller::getBottomLimit() const {
    // Never above 0, which std::clamp() in nearestInRange() relies on: its lower bound must not
    // exceed the upper.
    return std::min(m_height - m_maxHeight, 0.0);
}

void Scroller::onEventTouch(const TouchEvent& touch) {
    const CallScope scope;
    if (touch.action == kFingerDown) {
        stop();
        // A touch catches moving content; if that was past an end, it jumps back to the end.
        m_offset = nearestInRange();
        m_press = Press{touch.y, touch.y, System::getClock()};
    }
    if (!m_press) return;

    const double step = touch.y - std::exchange(m_press->lastY, touch.y);
    const Press press = *m_press;
    const bool released = touch.action == kFingerUp || touch.action == kFingerCancel;
    if (released) m_press.reset();

    m_offset += step;
    // A tap on resting content reports start, moving and stop, with steps of 0.
    changeStatusAndCallBack(m_status == kScrollerStatusStop ? kScrollerStatusStart : kScrollerStatusMoving,
                            step);
    if (released) release(press, step);
}

double Scroller::nearestInRange() const {
    return std::clamp(m_offset, getBottomLimit(), 0.0);
}

bool Scroller::checkFlipOver() const {
    return std::abs(overshoot()) > m_tuning.flippingOverFactor * m_height;
}

void Scroller::release(const Press& press, double lastStep) {
    const Seconds duration = System::getClock() - press.startTime;
    const double distance = press.lastY - press.startY;
    // A fling needs a last step of at least one pixel that does not run against the drag as a
    // whole. The minimum duration also keeps the division below away from 0.
    if (duration > 1ms && std::abs(lastStep) >= 1 && distance * lastStep >= 0 && !checkFlipOver()) {
        // 150 pixels in 0.5 s are 300 per second, and a factor of 0.01 makes that 3 per tick.
        addFlipping(distance / duration.count() * m_tuning.flippingSpeedFactor);
    } else if (checkOverstep()) {
        addRebound();
    } else {
        changeStatusAndCallBack(kScrollerStatusStop, 0);
    }
}

void Scroller::addFlipping(double speed) {
    const int frames = std::max(m_tuning.flippingFrames, 1);
    const double margin = m_tuning.flippingOverFactor * m_height;
    // Speed falls evenly to 0, so the average is half: 3 per tick over 20 ticks plans 30 pixels.
    // Unless the end is limited below, launch() arrives at the same speed again.
    const double plannedEnd = m_offset + speed * frames / 2;
    const double end =
        speed < 0 ? std::max(plannedEnd, getBottomLimit() - margin) : std::min(plannedEnd, margin);
    launch(end - m_offset, frames, &Scroller::onFlippingTimer);
}

void Scroller::onFlippingTimer() {
    const double step = m_speed;
    m_offset += step;
    if (slowDown()) {
        changeStatusAndCallBack(kScrollerStatusMoving, step);
    } else if (checkOverstep()) {
        // Started before the report, so a listener that calls stop() ends the rebound as well.
        addRebound();
        changeStatusAndCallBack(kScrollerStatusMoving, step);
    } else {
        stop();
        changeStatusAndCallBack(kScrollerStatusStop, 0);
    }
}

void Scroller::addRebound() {
    launch(-overshoot(), std::max(m_tuning.reboundFrames, 1), &Scroller::onReboundTimer);
}

void Scroller::onReboundTimer() {
    const double last = m_offset;
    const double step = m_speed;
    // slowDown() comes first because it has to run on each tick. From an overshoot of 40 in 20
    // ticks, steps of 4, 3.8, 3.6 and so on would add up to 42, so the step that would reach or
    // pass the end lands on it instead.
    const bool landed = !slowDown() || std::abs(step) >= std::abs(overshoot());
    m_offset = landed ? nearestInRange() : last + step;
    if (landed) stop();
    changeStatusAndCallBack(landed ? kScrollerStatusStop : kScrollerStatusMoving, m_offset - last);
}

/// Starts a motion whose speed falls evenly to 0. In whole ticks it goes a little further than `travel`.
void Scroller::launch(double travel, int frames, void (Scroller::*onTick)()) {
    // A travel of 30 in 20 ticks starts at 3 and loses 0.15 per tick; the steps add up to 31.5.
    m_speed = 2 * travel / frames;
    m_acceleration = -m_speed / frames;
    m_ticksLeft = frames;
    m_motion.eachTick({this, onTick});
}

/// False when this tick is the motion's last.
bool Scroller::slowDown() {
    const double before = std::exchange(m_speed, m_speed + m_acceleration);
    // A speed that reaches 0 or changes sign ends the motion early, and so does a travel of 0 on
    // its first tick.
    return --m_ticksLeft > 0 && before * m_speed > 0;
}

void Scroller::changeStatusAndCallBack(ScrollerStatus status, double step) {
    m_status = status;
    m_onScrollFunc({status, step, m_offset});
}

}  // namespace xq
