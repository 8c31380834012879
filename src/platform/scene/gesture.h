#pragma once

#include <vector>

#include "platform/scene/scene_data.h"

namespace xq::platform {

/// Takes the events of one finger to the drawings that it went down on.
class Gesture {
public:
    explicit Gesture(const SceneData& data) : m_data(data) {}

    /// Every gesture begins with `kFingerDown`.
    void deliver(FingerAction action, Point point);

private:
    DrawingId nearestDraggable(DrawingId id) const;

    const SceneData& m_data;
    /// What lay under the finger when it went down, the topmost first.
    std::vector<DrawingId> m_pressed;
    DrawingId m_dragged;
};

}  // namespace xq::platform
