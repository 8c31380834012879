#pragma once

#include <vector>

#include "platform/scene/scene_data.h"

namespace xq::platform {

/// Moves the properties to `now`, and yields the values that have an event to report, the oldest first.
std::vector<AnimId> beginTick(SceneData& data, Animation::Time now);

/// Reports one event of the value, if it still exists.
void reportEvent(SceneData& data, AnimId id);

/// The earliest time at which a tick has something to do; absent when the scene is at rest.
std::optional<Animation::Time> nextActivity(const SceneData& data);

}  // namespace xq::platform
