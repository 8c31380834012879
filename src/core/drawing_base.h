#pragma once

#include <array>
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "base/object.h"
#include "core/anim.h"
#include "core/prop.h"
#include "core/res.h"
#include "core/touch.h"

namespace xq {

class DoubleTap;

/// How the animated values of a property run.
struct Timing {
    AnimMode mode = kAnimNormal;
    Millis duration = {};
    Millis delay = {};
};

/// Where one animated value starts and ends.
struct Sweep {
    double start = 0;
    double end = 0;
};

/// A node of the tree that is on screen.
///
/// A parent owns its children; a drawing without one is held by an `Owned` or is a member, and is shown by
/// `addToRoot`. `retire()` destroys any drawing, whoever holds it: it leaves its parent, and its subtree's
/// pixels and touches end at once. Calls on a retired drawing are harmless. A subclass that overrides
/// `dispose` calls this class's too.
class DrawingBase : public Object {
public:
    using Children = std::vector<Owned<DrawingBase>>;

    ~DrawingBase() override;

    DrawingId id() const { return m_drawingID; }

    // The tree

    template <std::derived_from<DrawingBase> T, class... Args>
    T& emplaceChild(Args&&... args) {
        return attachChild(makeOwned<T>(std::forward<Args>(args)...));
    }

    /// `addChild` that hands back a view of the child.
    template <std::derived_from<DrawingBase> T>
    T& attachChild(Owned<T> child) {
        T& view = *child;
        addChild(std::move(child));
        return view;
    }

    /// The child comes last, and so over the others of its level. Every way of adding goes through here.
    virtual void addChild(Owned<DrawingBase> child);
    /// Takes a drawing from its present parent, which may be this one.
    void adoptChild(DrawingBase& child);
    /// Hands the child to the caller, still shown, under the engine's root; null if it is no child of this
    /// one. Every way of removing a single child goes through here.
    virtual Owned<DrawingBase> removeChild(DrawingBase& child);
    /// Destroys them.
    virtual void removeAllChildren();
    /// Hangs this under the engine's root. One that had a parent then lives until it is retired or adopted.
    void addToRoot();
    /// Draws it as if it were the root's newest child, in its place on the screen. Its parent still owns and
    /// lists it, but no longer moves or hides it.
    void drawAtRoot();

    DrawingBase* getParent() const { return m_parent; }
    const Children& getChildren() const { return m_children; }
    /// The first direct child of that name, or null.
    virtual DrawingBase* getChildByName(std::string_view name) const;

    void setName(std::string_view name);
    const std::string& getName() const { return m_name; }
    void setDebugName(std::string_view name);

    // Geometry, relative to the parent. Every setter ends in the virtual one; an override of that wants
    // `using DrawingBase::setPos;` beside it.

    virtual void setPos(Point pos);
    void setPos(double x, double y) { setPos(Point{x, y}); }
    void setX(double x) { setPos(x, m_pos.y); }
    void setY(double y) { setPos(m_pos.x, y); }
    Point getPos() const { return m_pos; }
    double x() const { return m_pos.x; }
    double y() const { return m_pos.y; }

    virtual void setSize(Size size);
    void setSize(double width, double height) { setSize(Size{width, height}); }
    void setWidth(double width) { setSize(width, m_size.height); }
    void setHeight(double height) { setSize(m_size.width, height); }
    virtual Size getSize() const { return m_size; }
    /// As last set, whatever an override of `getSize` says.
    double width() const { return m_size.width; }
    double height() const { return m_size.height; }
    Rect getRect() const { return Rect::of(m_pos, m_size); }

    /// Clips the subtree to a rectangle in the parent's coordinates.
    void setClip(Rect rect);
    /// Clips the subtree to the polygon of a resource; null ends that.
    void setClipRes(std::unique_ptr<ResBase> res);
    /// Makes the position count from the screen's origin in place of the parent's.
    void setScreenRelative(bool on);

    Point convertPointToSurface(Point local = {}) const;
    /// Takes off the offset only: rotation and scale are not undone.
    Point convertSurfacePointToView(Point screen) const;

    // The look

    virtual void setVisible(bool visible);
    /// This drawing's own flag, whatever its ancestors' are.
    bool getVisible() const { return m_visible; }
    void setLevel(int level);
    int getLevel() const { return m_level; }
    /// The tint; white leaves the picture as it is.
    void setColor(Color color);
    Color getColor() const { return m_color; }
    /// From 0, invisible, to 1; a negative value switches it off.
    void setTransparency(double alpha);
    double getTransparency() const { return m_alpha; }
    /// Only remembered.
    void setZoom(double zoom) { m_zoom = zoom; }
    std::optional<double> getZoom() const { return m_zoom; }

    // Focus

    /// True puts the one focus pointer above this drawing; false hides it, wherever it stands.
    void setFocus(bool focused);
    /// The pointer goes by the position in the parent, so a child of a moved parent gives that parent's
    /// origin.
    void setTipOffset(Point offset) { m_tipOffset = offset; }
    void setTipOffset(double x, double y) { m_tipOffset = {x, y}; }

    // Touch. An empty handler switches its channel off.

    void setPickable(bool pickable);
    bool getPickable() const { return m_pickable; }
    void setEventTouch(TouchHandler handler);
    /// Hears every gesture that begins on this drawing or a descendant, beside the drawing that is touched.
    void setEventDrag(GestureHandler handler);
    /// While this is set, the touch handler hears the lift of a single tap only when no second tap can
    /// follow.
    void setEventDoubleClick(GestureHandler handler);

    /// Calls the touch handler, as a key does that stands in for a tap.
    bool onEventTouchUser(const TouchEvent& touch = {});

    // Properties, in numbered slots

    /// Attaches a property that stays the caller's.
    bool addProp(const PropBase& prop, int slot);
    bool removeProp(int slot);
    /// True only if the property was one of those that this drawing made.
    bool removePropByID(int propId);

    /// These make a property and its animated values, which are the drawing's until `removeProp`. They return
    /// views of the values: null for a channel without a sweep, and all null if the slot was taken.
    std::array<AnimBase*, 3> addPropColor(int slot, Timing timing, std::optional<Sweep> red,
                                          std::optional<Sweep> green, std::optional<Sweep> blue);
    AnimBase* addPropTransparency(int slot, Timing timing, Sweep alpha);
    std::array<AnimBase*, 2> addPropTranslate(int slot, Timing timing, std::optional<Sweep> x,
                                              std::optional<Sweep> y);
    AnimBase* addPropRotate(int slot, Timing timing, Sweep degrees, Pivot pivot = {});
    std::array<AnimBase*, 2> addPropScale(int slot, Timing timing, std::optional<Sweep> x,
                                          std::optional<Sweep> y, Pivot pivot = {});
    void addPropTranslateSolid(int slot, double x, double y);
    void addPropRotateSolid(int slot, double degrees, Pivot pivot = {});
    void addPropScaleSolid(int slot, double x, double y, Pivot pivot = {});

protected:
    /// Takes over the engine drawing that a kind has made.
    explicit DrawingBase(DrawingId id, Size size = {});

    void dispose() override;

    /// Where the engine's touches arrive once a handler is set. True hands the touch on.
    virtual bool onEventTouch(const TouchEvent& touch);
    virtual void onEventDrag(const TouchEvent& touch) { m_onDrag(touch); }
    virtual void onEventDoubleClick(const TouchEvent& touch) { m_onDoubleClick(touch); }

private:
    struct MadeProp {
        std::vector<std::unique_ptr<AnimBase>> anims;
        std::unique_ptr<PropBase> prop;

        AnimBase* createAnim(Timing timing, std::optional<Sweep> sweep);
    };

    Owned<DrawingBase> leaveParent();
    void release();
    void listenToTouch(bool on);
    bool checkAddProp(int slot) const;
    bool doAddProp(int slot, MadeProp made);
    template <class Prop, std::size_t N, class... Rest>  // NOLINTNEXTLINE(*-c-arrays): N is deduced
    std::array<AnimBase*, N> addAnimatedProp(int slot, Timing timing, const std::optional<Sweep> (&sweeps)[N],
                                             Rest... rest);

    DrawingId m_drawingID;
    std::string m_name;
    Point m_pos;
    Size m_size;
    Color m_color = kWhite;
    double m_alpha = 1;
    int m_level = 0;
    bool m_visible = true;
    bool m_pickable = true;
    Point m_tipOffset;
    std::optional<double> m_zoom;

    DrawingBase* m_parent = nullptr;
    Children m_children;

    std::map<int, MadeProp> m_props;
    std::unique_ptr<ResBase> m_clipRes;
    TouchHandler m_onTouch;
    GestureHandler m_onDrag;
    GestureHandler m_onDoubleClick;
    Owned<DoubleTap> m_doubleTap;
};

}  // namespace xq
