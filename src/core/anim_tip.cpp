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
// The arrow, glow and all, begins this far down its picture; the space above it is clear.
constexpr double ARROW_TOP = 56;
constexpr int TURN_SLOT = 1;

/// The middle of the top edge of what the pointer marks, and how tall that is.
struct Aim {
    Point target;
    double height = 0;
};

struct Reservation {
    WeakRef<const DrawingBase> tree;
    std::optional<Aim> othersAim;
};

/// Where the pointer marks `aim` from: above, or below and turned upward when above would take part of
/// the arrow off the top of the screen, as on the board's top rank.
struct Stance {
    Point pos;
    bool below = false;
};

Stance stanceFor(const Aim& aim) {
    const Point above = aim.target - HOT_SPOT;
    if (above.y + ARROW_TOP >= 0) return {above};
    const double bottom = aim.target.y + aim.height;
    return {{above.x, bottom - (AnimTip::SIZE.height - HOT_SPOT.y)}, true};
}

class Pointer : public DrawingImage {
public:
    Pointer() : DrawingImage(std::make_shared<ResImage>(AnimTip::PICTURE)) {
        setSize(AnimTip::SIZE);
        setLevel(LEVEL);
        addToRoot();
        addPropTranslate(0, BOUNCE, std::nullopt, BOUNCE_HEIGHT);
    }

    void aimAt(const Aim& aim) {
        m_target = aim.target;
        const Stance stance = stanceFor(aim);
        setPos(stance.pos);
        if (stance.below == m_turned) return;
        m_turned = stance.below;
        if (m_turned) {
            addPropRotateSolid(TURN_SLOT, 180, {kCenterDrawing});
        } else {
            removeProp(TURN_SLOT);
        }
    }

    Point target() const { return m_target; }

private:
    Point m_target;
    bool m_turned = false;
};

bool isWithin(const DrawingBase* drawing, const DrawingBase* tree) {
    return drawing && (drawing == tree || isWithin(drawing->getParent(), tree));
}

void pointAt(const std::optional<Aim>& aim) {
    Pointer* pointer = aim ? &AppRun::local<Pointer>() : AppRun::find<Pointer>();
    if (aim) pointer->aimAt(*aim);
    if (pointer) pointer->setVisible(aim.has_value());
}

void request(const std::optional<Aim>& aim) {
    Reservation& reservation = AppRun::local<Reservation>();
    reservation.othersAim = aim;
    if (!reservation.tree) pointAt(aim);
}

}  // namespace

void AnimTip::play(const DrawingBase& drawing, Point offset) {
    const Aim aim{offset + drawing.getPos() + Point{drawing.width() / 2, 0}, drawing.height()};
    if (isWithin(&drawing, AppRun::local<Reservation>().tree.get())) {
        pointAt(aim);
    } else {
        request(aim);
    }
}

void AnimTip::clearAndReset() {
    request(std::nullopt);
}

void AnimTip::reserveFor(const DrawingBase* tree) {
    Reservation* reservation = tree ? &AppRun::local<Reservation>() : AppRun::find<Reservation>();
    if (!reservation) return;
    reservation->tree = tree;
    if (!tree) pointAt(reservation->othersAim);
}

void AnimTip::raise() {
    if (Pointer* pointer = AppRun::find<Pointer>()) pointer->addToRoot();
}

std::optional<Point> AnimTip::getTarget() {
    const Pointer* pointer = AppRun::find<Pointer>();
    if (!pointer || !pointer->getVisible()) return std::nullopt;
    return pointer->target();
}

}  // namespace xq
