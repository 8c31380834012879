#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene_types.h"

namespace xq::platform {

struct SceneData;

/// The retained scene: a tree of drawings that show resources, changed by properties that follow animated
/// values. Any call may be made from any callback. An unknown id is harmless: a setter does nothing and
/// a getter yields a zero.
class Scene {
public:
    explicit Scene(SceneData& data) : m_data(data) {}

    // Resources. Drawings that show one follow when it is replaced, and keep their own size.

    /// A picture that cannot be read has the size 0 x 0 and shows nothing.
    ResourceId createImage(const ImageSpec& image);
    ResourceId createText(const TextSpec& text);
    /// A table for animated values or, read as pairs of x and y, the points of a line or a polygon.
    ResourceId createNumbers(std::vector<double> numbers);
    void replaceImage(ResourceId id, const ImageSpec& image);
    void replaceText(ResourceId id, const TextSpec& text);
    void replaceNumbers(ResourceId id, std::vector<double> numbers);
    Size resourceSize(ResourceId id) const;
    /// Drops a picture's pixels; it shows nothing until it is reloaded.
    void releaseImage(ResourceId id);
    void reloadImage(ResourceId id);
    void destroy(ResourceId id);

    // Animated values. They start at once, and move and report at the engine's ticks.

    AnimId createAnim(const AnimSpec& anim);
    /// Called at the end of each period, and at most once a tick.
    void setAnimHandler(AnimId id, Callback<void(const AnimEvent&)> handler);
    std::optional<double> animValue(AnimId id) const;
    void destroy(AnimId id);

    // Properties. One may be attached to several drawings; it acts on their subtrees too.

    PropId createProp(const PropSpec& prop);
    void replaceProp(PropId id, const PropSpec& prop);
    /// Takes the place of what the slot held.
    bool attachProp(DrawingId drawing, PropId prop, int slot);
    /// False when there was nothing to detach.
    bool detachSlot(DrawingId drawing, int slot);
    bool detachProp(DrawingId drawing, PropId prop);
    /// Detaches it everywhere.
    void destroy(PropId id);

    // Drawings. A new one hangs under the root at (0, 0): visible, pickable, on level 0.

    DrawingId createNode();
    DrawingId createImageDrawing(ResourceId picture, Size size, std::optional<NineGrid> grid = {});
    DrawingId createLine(ResourceId points);
    DrawingId createPolygon(ResourceId points);
    /// Its children move to the root.
    void destroy(DrawingId id);

    /// Puts the child over its new siblings of the same level; `DrawingId{}` is the root. Refuses a cycle.
    bool setParent(DrawingId child, DrawingId parent);
    void setPosition(DrawingId id, Point position);
    void setSize(DrawingId id, Size size);
    void setLevel(DrawingId id, int level);
    void setVisible(DrawingId id, bool visible);
    /// Tints this drawing alone.
    void setColor(DrawingId id, Color color);
    /// From 1, opaque, to 0; acts on the subtree. Absent switches it off.
    void setTransparency(DrawingId id, std::optional<double> alpha);
    void setName(DrawingId id, std::string name);
    /// Places the drawing on the screen itself, wherever its parent stands.
    void setScreenRelative(DrawingId id, bool relative);
    /// Bounds the subtree by a rectangle in the parent's coordinates.
    void setClip(DrawingId id, std::optional<Rect> clip);
    /// Bounds the subtree by a polygon in the parent's coordinates; `ResourceId{}` switches that off.
    void setClipShape(DrawingId id, ResourceId points);
    /// Where a point given from the drawing's origin is on the screen.
    Point toScreen(DrawingId id, Point local) const;

    // The pictures of an image drawing. The one it was made with has the index 0.

    void addImage(DrawingId id, int index, ResourceId picture);
    void removeImage(DrawingId id, int index);
    /// Removes all but picture 0.
    void removeAddedImages(DrawingId id);
    /// The part of a picture that shows.
    void setImageRect(DrawingId id, int index, Rect source);
    void setImageIndex(DrawingId id, int index);

    // Lines and polygons

    void setLineWidth(DrawingId id, double width);
    /// The first and the last point that are drawn, counted from 0.
    void setLineRange(DrawingId id, int first, int last);
    void setFilled(DrawingId id, bool filled);

    // Touch. A gesture belongs to the topmost visible, pickable drawing under the finger that has either
    // handler. All of it goes to that drawing's touch handler and then to the nearest drag handler among
    // the drawing and its ancestors. An empty handler switches its channel off.

    void setPickable(DrawingId id, bool pickable);
    void setTouchHandler(DrawingId id, TouchHandler handler);
    void setDragHandler(DrawingId id, DragHandler handler);
    /// The drawing that a finger at this point of the screen would press.
    DrawingId hitTest(Point point) const;

    // The whole scene

    /// Names an object in the log and in `describe`.
    template <class Tag>
    void setDebugName(Id<Tag> id, std::string name) {
        label(id.value, std::move(name));
    }

    /// Destroys every resource, animated value, property and drawing.
    void clear();
    SceneCounts counts() const;

    /// In the order of painting, the topmost last.
    std::vector<Shown> shownTexts() const;
    std::vector<Shown> shownPictures() const;
    /// The drawing's rectangle on the screen; absent when it or an ancestor is hidden.
    std::optional<Rect> screenRect(DrawingId id) const;
    /// The tree and the animated values, one to a line.
    std::string describe() const;

private:
    void label(int id, std::string name);

    SceneData& m_data;
};

}  // namespace xq::platform
