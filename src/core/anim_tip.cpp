#include "core/anim_tip.h"

#include "base/app_run.h"
#include "core/drawing.h"

namespace xq {
namespace {

constexpr int LEVEL = 100;
constexpr Timing BOUNCE{kAnimLoop, 500ms};
constexpr Sweep BOUNCE_HEIGHT{-10, 10};

// The pointer's lowest quarter overlaps what it marks.
constexpr Point HOT_SPOT{AnimTip::SIZE.width / 2, AnimTip::SIZE.height * 3 / 4};

class Pointer : public DrawingImage {
public:
    Pointer() : DrawingImage(std::make_shared<ResImage>(AnimTip::PICTURE)) {
        setSize(AnimTip::SIZE);
        setLevel(LEVEL);
        addToRoot();
        addPropTranslate(0, BOUNCE, std::nullopt, BOUNCE_HEIGHT);
    }
};

}  // namespace

void AnimTip::play(const DrawingBase& drawing, Point offset) {
    const Point target = offset + drawing.getPos() + Point{drawing.width() / 2, 0};
    Pointer& pointer = AppRun::local<Pointer>();
    pointer.setPos(target - HOT_SPOT);
    pointer.setVisible(true);
}

void AnimTip::clearAndReset() {
    if (Pointer* pointer = AppRun::find<Pointer>()) pointer->setVisible(false);
}

std::optional<Point> AnimTip::getTarget() {
    const Pointer* pointer = AppRun::find<Pointer>();
    if (!pointer || !pointer->getVisible()) return std::nullopt;
    return pointer->getPos() + HOT_SPOT;
}

}  // namespace xq
