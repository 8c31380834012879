/*
 * Plays a fade or a rocking motion on a group of drawings. The app run holds at most one run of
 * each kind, which owns the animation and the property laid on the drawings, so releasing it ends
 * the effect. The kinds differ in run type and slot, so one does not stop the other.
 */
#include "ui/effects.h"

#include <algorithm>

#include "base/app_run.h"
#include "ui/tool_kit.h"

namespace xq {
namespace {

constexpr int FADE_SLOT = 1;
constexpr int SHAKE_SLOT = 0;
constexpr double SHAKE_DEGREES = 6;

/// An effect in progress. Destroying it takes the property off every drawing that still has it.
template <class Prop>
struct Run {
    template <class... PropArgs>
    Run(Timing timing, Sweep sweep, PropArgs... args)
        : anim(timing.mode, sweep.start, sweep.end, timing.duration), prop(&anim, args...) {}

    void layOn(const DrawingGroup& drawings, int slot, std::string_view debugName) {
        ToolKit::setDebugName(&anim, debugName);
        ToolKit::setDebugName(&prop, debugName);
        for (DrawingBase* drawing : drawings) drawing->addProp(prop, slot);
    }

    // Declared before `prop`, which is given its address: it is built first and destroyed last.
    AnimDouble anim;
    Prop prop;
};

using Fade = Run<PropTransparency>;
using Shake = Run<PropRotate>;

bool isPlayable(const DrawingGroup& drawings) {
    return !drawings.empty() && std::ranges::count(drawings, nullptr) == 0;
}

}  // namespace

void PropEffect::removeProp(DrawingBase* drawing, const PropBase* prop) {
    if (drawing && prop) drawing->removePropByID(prop->id());
}

void FadeAnim::play(const DrawingGroup& drawings, double startValue, double endValue, Millis time) {
    stopAnim();
    // Checked after the stop, so even an empty group ends the run in progress.
    if (!isPlayable(drawings)) return;
    Fade& fade = AppRun::emplace<Fade>(Timing{kAnimNormal, time}, Sweep{startValue, endValue});
    fade.anim.setEvent(AnimBase::Listener::unowned(&FadeAnim::stopAnim));
    fade.layOn(drawings, FADE_SLOT, "FadeAnim");
}

void FadeAnim::stopAnim() {
    AppRun::release<Fade>();
}

void NoticeShake::play(const DrawingGroup& drawings) {
    stopAnim();
    if (!isPlayable(drawings)) return;
    const DrawingBase& first = *drawings.front();
    // One property serves the whole group, so every drawing gets the pivot worked out from the
    // first.
    const Pivot pivot{kCenterXY, {first.getSize().width / 2, first.y()}};
    AppRun::emplace<Shake>(Timing{kAnimLoop, ms}, Sweep{SHAKE_DEGREES, -SHAKE_DEGREES}, pivot)
        .layOn(drawings, SHAKE_SLOT, "NoticeShake");
}

void NoticeShake::stopAnim() {
    AppRun::release<Shake>();
}

}  // namespace xq
