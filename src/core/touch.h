#pragma once

#include "base/callback.h"
#include "base/constants.h"
#include "base/geometry.h"

namespace xq {

/// The engine's name for a drawing. Never reused; 0 is no drawing.
using DrawingId = int;

/// One step of a gesture, in screen coordinates. The default value is a plain tap.
struct TouchEvent {
    FingerAction action = kFingerUp;
    double x = 0;
    double y = 0;
    DrawingId first = 0;    ///< where the finger went down
    DrawingId current = 0;  ///< what is under it now

    Point point() const { return {x, y}; }
    bool isOverPressed() const { return first == current; }
};

/// Returning true hands the touch on to the drawings below; a handler that returns nothing keeps it.
using TouchHandler = Callback<bool(const TouchEvent&)>;
using GestureHandler = Callback<void(const TouchEvent&)>;

}  // namespace xq
