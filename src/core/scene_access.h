#pragma once

#include "core/engine_access.h"
#include "core/geometry.h"

// The engine's scene and its vocabulary. For the .cpp files of this folder only.
namespace xq {

inline platform::Scene& scene() {
    return engine().scene();
}

inline platform::Point toEngine(Point point) {
    return {point.x, point.y};
}

inline platform::Size toEngine(Size size) {
    return {size.width, size.height};
}

inline platform::Rect toEngine(Rect rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline platform::Color toEngine(Color color) {
    return {color.r, color.g, color.b};
}

inline platform::Pivot toEngine(Pivot pivot) {
    return {pivot.mode, toEngine(pivot.point)};
}

class AnimBase;
class DrawingBase;
class PropBase;
class ResBase;

platform::AnimId handle(const AnimBase& anim);
platform::DrawingId handle(const DrawingBase& drawing);
platform::PropId handle(const PropBase& prop);
platform::ResourceId handle(const ResBase& res);

}  // namespace xq
