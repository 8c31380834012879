#pragma once

#include <functional>
#include <vector>

#include "platform/scene/scene_data.h"

namespace xq::platform {

/// A drawing with its properties and its ancestors' worked in.
struct Placed {
    const Drawing& drawing;
    /// What its children inherit; the drawing's own colour is not in it.
    Placement placement;
    int pictureIndex = 0;
    double lineWidth = 1;
    double pointSize = 0;

    Rect screenRect() const { return placement.transform.bounds(drawing.rect()); }
};

Placed place(const SceneData& data, const Drawing& drawing);

/// Calls `visit` for each visible drawing, in the order of painting.
void forEachVisible(const SceneData& data, const std::function<void(const Placed&)>& visit);
/// The same for one visible drawing and its subtree.
void forEachVisible(const SceneData& data, const Drawing& top,
                    const std::function<void(const Placed&)>& visit);

/// What the drawing paints, if anything.
std::optional<Item> itemOf(const SceneData& data, const Placed& placed);

/// With `outlined`, every picture and text gets a frame that shows its rectangle.
DisplayList displayListOf(const SceneData& data, bool outlined);

/// The drawings that take a finger at this point, the topmost first.
std::vector<DrawingId> drawingsAt(const SceneData& data, Point point);

}  // namespace xq::platform
