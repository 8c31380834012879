#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"

namespace xq {

class DrawingBase;

/// The one pointer that bobs above the control on which the keys act. It does not follow that control.
class AnimTip {
public:
    static constexpr std::string_view PICTURE = "drawable/tip.png";
    static constexpr Size SIZE{108, 163};

    AnimTip() = delete;

    static void play(const DrawingBase& drawing, Point offset = {});
    /// Hides the pointer.
    static void clearAndReset();

    /// Keeps the pointer for the drawings of one tree. Null ends that, and the pointer then does what
    /// others last asked of it.
    static void reserveFor(const DrawingBase* tree);
    /// Puts the pointer over the other drawings of its level.
    static void raise();

    /// The middle of the top edge of what the pointer marks, on the screen; none while it is hidden.
    static std::optional<Point> getTarget();
};

}  // namespace xq
