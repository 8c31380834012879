/*
 * Attaches properties to a drawing's numbered slots in the scene. Those that the drawing makes
 * itself are kept in m_props together with their animated values, while those given to addProp
 * stay the caller's and leave no record. The addProp methods for colour, movement and the like
 * build a MadeProp and pass it to doAddProp, which attaches it before storing it. Removal goes the
 * other way: the scene lets go first, then the record is destroyed.
 */
#include <algorithm>
#include <tuple>

#include "base/log.h"
#include "core/drawing_base.h"
#include "core/scene_access.h"

namespace xq {

bool DrawingBase::addProp(const PropBase& prop, int slot) {
    return scene().attachProp(handle(*this), handle(prop), slot);
}

bool DrawingBase::removeProp(int slot) {
    const bool detached = scene().detachSlot(handle(*this), slot);
    m_props.erase(slot);
    return detached;
}

bool DrawingBase::removePropByID(int propId) {
    // This detaches a caller's property as well, but the result is then false, because it counts
    // only the records erased from m_props.
    scene().detachProp(handle(*this), platform::PropId{propId});
    return std::erase_if(m_props, [&](const auto& record) { return record.second.prop->id() == propId; }) > 0;
}

AnimBase* DrawingBase::MadeProp::createAnim(Timing timing, std::optional<Sweep> sweep) {
    if (!sweep) return nullptr;
    // The value lives on the heap, so the view returned here stays good when the list grows or the
    // whole MadeProp is moved. The property is declared after the values and is therefore
    // destroyed before them.
    anims.push_back(
        std::make_unique<AnimDouble>(timing.mode, sweep->start, sweep->end, timing.duration, timing.delay));
    return anims.back().get();
}

bool DrawingBase::checkAddProp(int slot) const {
    // Only properties made by this drawing are found here. For a slot that holds a caller's
    // property, the answer comes from the scene in addProp.
    if (!m_props.contains(slot)) return true;
    log::warning("DrawingBase.addProp failed for having a prop in sequence {}", slot);
    return false;
}

bool DrawingBase::doAddProp(int slot, MadeProp made) {
    // On either failure the property and its values die with the parameter, and what was in the
    // slot stays. The check also guarantees that the emplace below finds the key free.
    if (!checkAddProp(slot) || !addProp(*made.prop, slot)) return false;
    m_props.emplace(slot, std::move(made));
    return true;
}

template <class Prop, std::size_t N, class... Rest>
std::array<AnimBase*, N> DrawingBase::addAnimatedProp(int slot, Timing timing,
                                                      // NOLINTNEXTLINE(*-c-arrays): N is deduced
                                                      const std::optional<Sweep> (&sweeps)[N], Rest... rest) {
    // Each sweep gives one channel, in order, and an absent one gives null. With red and blue but
    // no green, the channels are {red, null, blue}, and apply passes these three to the property's
    // constructor, followed by a pivot if there is one.
    MadeProp made;
    std::array<AnimBase*, N> channels{};
    std::ranges::transform(sweeps, channels.begin(),
                           [&](const auto& sweep) { return made.createAnim(timing, sweep); });
    made.prop =
        std::apply([&](auto... anims) { return std::make_unique<Prop>(anims..., rest...); }, channels);
    // After a refusal the values are already destroyed, so the views must not reach the caller.
    if (!doAddProp(slot, std::move(made))) channels.fill(nullptr);
    return channels;
}

std::array<AnimBase*, 3> DrawingBase::addPropColor(int slot, Timing timing, std::optional<Sweep> red,
                                                   std::optional<Sweep> green, std::optional<Sweep> blue) {
    return addAnimatedProp<PropColor>(slot, timing, {red, green, blue});
}

AnimBase* DrawingBase::addPropTransparency(int slot, Timing timing, Sweep alpha) {
    return addAnimatedProp<PropTransparency>(slot, timing, {alpha}).front();
}

std::array<AnimBase*, 2> DrawingBase::addPropTranslate(int slot, Timing timing, std::optional<Sweep> x,
                                                       std::optional<Sweep> y) {
    return addAnimatedProp<PropTranslate>(slot, timing, {x, y});
}

AnimBase* DrawingBase::addPropRotate(int slot, Timing timing, Sweep degrees, Pivot pivot) {
    return addAnimatedProp<PropRotate>(slot, timing, {degrees}, pivot).front();
}

std::array<AnimBase*, 2> DrawingBase::addPropScale(int slot, Timing timing, std::optional<Sweep> x,
                                                   std::optional<Sweep> y, Pivot pivot) {
    return addAnimatedProp<PropScale>(slot, timing, {x, y}, pivot);
}

void DrawingBase::addPropTranslateSolid(int slot, double x, double y) {
    // A solid property has no animated values, so its list stays empty. If the slot is taken, the
    // call changes nothing and the caller isn't told.
    doAddProp(slot, {.prop = std::make_unique<PropTranslateSolid>(x, y)});
}

void DrawingBase::addPropRotateSolid(int slot, double degrees, Pivot pivot) {
    doAddProp(slot, {.prop = std::make_unique<PropRotateSolid>(degrees, pivot)});
}

void DrawingBase::addPropScaleSolid(int slot, double x, double y, Pivot pivot) {
    doAddProp(slot, {.prop = std::make_unique<PropScaleSolid>(x, y, pivot)});
}

}  // namespace xq
