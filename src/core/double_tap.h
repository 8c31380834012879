#pragma once

#include "base/object.h"
#include "core/timer.h"
#include "core/touch.h"

namespace xq {

/// Stands between a drawing's touches and its touch handler, and holds a lift back while a second tap may
/// follow.
class DoubleTap : public Object {
public:
    DoubleTap(TouchHandler onTouch, GestureHandler onDoubleTap);

    /// Whether the touch goes on to the drawings below.
    bool route(const TouchEvent& touch);

private:
    void onDoubleClickEnd();

    TouchHandler m_onTouch;
    GestureHandler m_onDoubleTap;
    Timer m_window;
    Point m_down;
    std::optional<TouchEvent> m_heldLift;
};

}  // namespace xq
