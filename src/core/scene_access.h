#pragma once

#include "core/engine_access.h"

// The engine's scene and its names for our objects. For the .cpp files of this folder only.
namespace xq {

inline platform::Scene& scene() {
    return engine().scene();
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
