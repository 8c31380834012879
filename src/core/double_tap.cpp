/*
 * Passes a press straight to the touch handler and opens a window if none runs; a lift inside it
 * is held until a second lift makes a pair or the timer delivers it late.
 */
#include "core/double_tap.h"

#include <cmath>
#include <utility>

namespace xq {
namespace {

constexpr Millis WINDOW = 500ms;
constexpr double SLACK = 10;

}  // namespace

DoubleTap::DoubleTap(TouchHandler onTouch, GestureHandler onDoubleTap)
    : m_onTouch(std::move(onTouch)), m_onDoubleTap(std::move(onDoubleTap)) {}

bool DoubleTap::route(const TouchEvent& touch) {
    if (touch.action == kFingerDown) {
        m_down = touch.point();
        if (!m_window.isRunning()) {
            m_heldLift.reset();
            m_window.once(WINDOW, {this, &DoubleTap::onDoubleClickEnd});
        }
        return m_onTouch(touch);
    }

    const Point moved = touch.point() - m_down;
    // Leaving the slack on either axis ends the window, so the rest of the drag reaches the
    // handler directly: 11 is too far, 10 is not.
    if (std::abs(moved.x) > SLACK || std::abs(moved.y) > SLACK) m_window.stop();
    if (!m_window.isRunning()) return m_onTouch(touch);
    if (touch.action == kFingerMove) return false;

    const bool isSecondLift = std::exchange(m_heldLift, touch).has_value();
    if (isSecondLift) {
        m_window.stop();
        if (touch.isOverPressed()) m_onDoubleTap(touch);
    }
    return false;
}

void DoubleTap::onDoubleClickEnd() {
    // Nothing is held while the first press still lasts; its lift then finds no window and passes
    // straight through.
    if (!m_heldLift) return;
    TouchEvent lift = *m_heldLift;
    lift.action = kFingerUp;
    m_onTouch(lift);
}

}  // namespace xq
