/*
 * Builds a platform description for each kind of prop, has the scene create it and keeps only the
 * returned id, under which PropBase later destroys it. The animated kinds hand the scene channels
 * that refer to AnimBase objects, while the solid kinds pass plain numbers and change them by
 * replacing the description under the same id.
 */
#include "core/prop.h"

#include "core/scene_access.h"

namespace xq {
namespace {

namespace prop = platform::prop;

// Only the animation's handle goes into the channel, so the prop does not keep the AnimBase alive.
// Null gives a default channel, which lets one axis move alone, as in PropTranslate(x, nullptr).
platform::Channel follow(const AnimBase* anim) {
    return anim ? platform::Channel(handle(*anim)) : platform::Channel();
}

// Runs while the arguments of PropBase are evaluated, before any part of the object exists, so it
// has to be a free function that returns the id.
int create(const platform::PropSpec& effect) {
    return scene().createProp(effect).value;
}

}  // namespace

platform::PropId handle(const PropBase& prop) {
    return {prop.id()};
}

PropBase::~PropBase() {
    scene().destroy(handle(*this));
}

void PropBase::setDebugName(std::string_view name) {
    scene().setDebugName(handle(*this), std::string(name));
}

PropTranslate::PropTranslate(const AnimBase* x, const AnimBase* y)
    : PropBase(create(prop::Translate{follow(x), follow(y)})) {}

PropTranslateSolid::PropTranslateSolid(double x, double y) : PropBase(create(prop::Translate{x, y})) {}

void PropTranslateSolid::set(double x, double y) {
    scene().replaceProp(handle(*this), prop::Translate{x, y});
}

PropRotate::PropRotate(const AnimBase* degrees, Pivot pivot)
    : PropBase(create(prop::Rotate{follow(degrees), pivot})) {}

PropRotateSolid::PropRotateSolid(double degrees, Pivot pivot)
    : PropBase(create(prop::Rotate{degrees, pivot})), m_pivot(pivot) {}

// A replacement takes the whole description, not just the angle. The pivot is therefore kept from
// construction and passed again.
void PropRotateSolid::set(double degrees) {
    scene().replaceProp(handle(*this), prop::Rotate{degrees, m_pivot});
}

PropScale::PropScale(const AnimBase* x, const AnimBase* y, Pivot pivot)
    : PropBase(create(prop::Scale{follow(x), follow(y), pivot})) {}

PropScaleSolid::PropScaleSolid(double x, double y, Pivot pivot)
    : PropBase(create(prop::Scale{x, y, pivot})), m_pivot(pivot) {}

// Both factors are replaced together; to change one, pass the other's current value too, since the
// object does not store them.
void PropScaleSolid::set(double x, double y) {
    scene().replaceProp(handle(*this), prop::Scale{x, y, m_pivot});
}

PropColor::PropColor(const AnimBase* red, const AnimBase* green, const AnimBase* blue)
    : PropBase(create(prop::Tint{follow(red), follow(green), follow(blue)})) {}

PropPointSize::PropPointSize(const AnimBase* size) : PropBase(create(prop::PointSize{follow(size)})) {}

PropLineWidth::PropLineWidth(const AnimBase* width) : PropBase(create(prop::LineWidth{follow(width)})) {}

PropTransparency::PropTransparency(const AnimBase* alpha)
    : PropBase(create(prop::Transparency{follow(alpha)})) {}

PropImageIndex::PropImageIndex(const AnimBase* index) : PropBase(create(prop::ImageIndex{follow(index)})) {}

PropClip::PropClip(const AnimBase* x, const AnimBase* y, const AnimBase* width, const AnimBase* height)
    : PropBase(create(prop::Clip{follow(x), follow(y), follow(width), follow(height)})) {}

}  // namespace xq
