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

struct Reservation {
    WeakRef<const DrawingBase> tree;
    std::optional<Point> othersTarget;
};

bool isWithin(const DrawingBase* drawing, const DrawingBase* tree) {
    return drawing && (drawing == tree || isWithin(drawing->getParent(), tree));
}

void pointAt(std::optional<Point> target) {
    Pointer* pointer = target ? &AppRun::local<Pointer>() : AppRun::find<Pointer>();
    if (target) pointer->setPos(*target - HOT_SPOT);
    if (pointer) pointer->setVisible(target.has_value());
}

void request(std::optional<Point> target) {
    Reservation& reservation = AppRun::local<Reservation>();
    reservation.othersTarget = target;
    if (!reservation.tree) pointAt(target);
}

}  // namespace

void AnimTip::play(const DrawingBase& drawing, Point offset) {
    const Point target = offset + drawing.getPos() + Point{drawing.width() / 2, 0};
    if (isWithin(&drawing, AppRun::local<Reservation>().tree.get())) {
        pointAt(target);
    } else {
        request(target);
    }
}

void AnimTip::clearAndReset() {
    request(std::nullopt);
}

void AnimTip::reserveFor(const DrawingBase* tree) {
    Reservation* reservation = tree ? &AppRun::local<Reservation>() : AppRun::find<Reservation>();
    if (!reservation) return;
    reservation->tree = tree;
    if (!tree) pointAt(reservation->othersTarget);
}

void AnimTip::raise() {
    if (Pointer* pointer = AppRun::find<Pointer>()) pointer->addToRoot();
}

std::optional<Point> AnimTip::getTarget() {
    const Pointer* pointer = AppRun::find<Pointer>();
    if (!pointer || !pointer->getVisible()) return std::nullopt;
    return pointer->getPos() + HOT_SPOT;
}

}  // namespace xq
