/*
 * Keeps two trees in step: the drawings, in which a parent owns its children, and the engine's
 * scene, which shows them. Setters store what their getters return and pass the value on by
 * handle. Ownership moves through addChild, removeChild and leaveParent, and a drawing that goes
 * from a parent to the root is owned by a list kept in the run. Touches come back through
 * listenToTouch, pass the double-tap filter if there is one, and end in onEventTouchUser. On the
 * way out, dispose unlinks a drawing and release then ends its children before its own node.
 */
#include "core/drawing_base.h"

#include <algorithm>
#include <stdexcept>

#include "base/app_run.h"
#include "core/anim_tip.h"
#include "core/double_tap.h"
#include "core/scene_access.h"

namespace xq {
namespace {

constexpr platform::DrawingId ROOT{};

/// Holds the drawings that have left their parents for the root.
struct Strays {
    DrawingBase::Children drawings;
};

// Moves the owner out before erasing its place, so the erase removes an empty holder and the
// drawing lives on in the result. Null means that the list doesn't hold it.
Owned<DrawingBase> extract(DrawingBase::Children& list, const DrawingBase& drawing) {
    const auto place = std::ranges::find(list, &drawing, &Owned<DrawingBase>::get);
    if (place == list.end()) return nullptr;
    Owned<DrawingBase> taken = std::move(*place);
    list.erase(place);
    return taken;
}

TouchEvent fromEngine(const platform::Touch& touch) {
    return {touch.action, touch.x, touch.y, touch.first.value, touch.current.value};
}

}  // namespace

platform::DrawingId handle(const DrawingBase& drawing) {
    return {drawing.id()};
}

DrawingBase::DrawingBase(DrawingId id, Size size) : m_drawingID(id), m_size(size) {}

DrawingBase::~DrawingBase() {
    // Children lose their parent first, so that retiring them below can't call back into the
    // removeChild of an object that is being destroyed.
    for (const auto& child : m_children) child->m_parent = nullptr;
    // A drawing that was retired earlier has been released already.
    if (isAlive()) release();
}

void DrawingBase::dispose() {
    // Under a retired parent this stays in the list, so that the parent's views of it last as long as the
    // parent.
    if (!m_parent || m_parent->isAlive()) leaveParent();
    release();
}

void DrawingBase::release() {
    const CallScope scope;
    // A child's own clean-up may change the list.
    std::vector<DrawingBase*> children;
    // These are plain views; the list goes on owning the children. As this drawing is no longer
    // alive when dispose leads here, a child's dispose leaves that list as it is.
    for (const auto& child : m_children) children.push_back(child.get());
    for (DrawingBase* child : children) child->retire();

    m_doubleTap.reset();
    // The node goes before the properties and the clip shape, which it may use until then.
    scene().destroy(handle(*this));
    m_props.clear();
    m_clipRes.reset();
}

// The tree

Owned<DrawingBase> DrawingBase::leaveParent() {
    if (!m_parent) {
        // A lookup with find makes no list if none exists. A null result means that somebody
        // outside the tree owns the drawing.
        Strays* strays = AppRun::find<Strays>();
        return strays ? extract(strays->drawings, *this) : nullptr;
    }
    // The call is virtual, so an override can keep its own records right. If it didn't take the
    // drawing out, m_parent is still set and the base version does it.
    Owned<DrawingBase> self = m_parent->removeChild(*this);
    // An override may know only its content, and not the parts that it added itself.
    return m_parent ? m_parent->DrawingBase::removeChild(*this) : std::move(self);
}

void DrawingBase::addChild(Owned<DrawingBase> child) {
    DrawingBase& added = *m_children.emplace_back(std::move(child));
    added.m_parent = this;
    scene().setParent(handle(added), handle(*this));
    // A retired parent still takes ownership, but the child ends at once, since nothing would show
    // it. The child must not be null.
    if (!isAlive()) added.retire();
}

void DrawingBase::adoptChild(DrawingBase& child) {
    if (!child.isAlive()) return;
    // Taking the child out first also covers a child of this drawing: it leaves its old place and
    // returns as the last one, over the others of its level.
    Owned<DrawingBase> taken = child.leaveParent();
    if (!taken) throw std::logic_error("a drawing without a parent has to be handed over with addChild");
    addChild(std::move(taken));
}

Owned<DrawingBase> DrawingBase::removeChild(DrawingBase& child) {
    Owned<DrawingBase> removed = extract(m_children, child);
    if (removed) {
        child.m_parent = nullptr;
        // The node moves to the root and not out of the scene, so the caller gets a drawing that
        // still shows. If the child isn't in the list, nothing changes.
        scene().setParent(handle(child), ROOT);
    }
    return removed;
}

void DrawingBase::removeAllChildren() {
    // The member list is empty before any child is destroyed, which happens when the local list
    // goes out of scope at the end. Unlike removeChild, this doesn't move the nodes to the root.
    const Children children = std::exchange(m_children, {});
    for (const auto& child : children) child->m_parent = nullptr;
}

void DrawingBase::addToRoot() {
    if (!isAlive()) return;
    // Only a drawing with a parent needs a new owner. One without keeps the owner it has, and a
    // second call adds no second entry, because m_parent is null by then.
    if (m_parent) AppRun::local<Strays>().drawings.push_back(leaveParent());
    scene().setParent(handle(*this), ROOT);
}

void DrawingBase::drawAtRoot() {
    if (!isAlive()) return;
    // The position has to be converted while the node still hangs under its parent. With a plain
    // offset, a child at (10, 20) in a parent at (100, 50) gets (110, 70), and so stays in place
    // once it counts from the root.
    if (m_parent) setPos(convertPointToSurface());
    scene().setParent(handle(*this), ROOT);
}

DrawingBase* DrawingBase::getChildByName(std::string_view name) const {
    const auto found = std::ranges::find(m_children, name, &DrawingBase::m_name);
    return found == m_children.end() ? nullptr : found->get();
}

void DrawingBase::setName(std::string_view name) {
    m_name = name;
    scene().setName(handle(*this), m_name);
}

void DrawingBase::setDebugName(std::string_view name) {
    scene().setDebugName(handle(*this), std::string(name));
}

// Geometry

void DrawingBase::setPos(Point pos) {
    m_pos = pos;
    scene().setPosition(handle(*this), pos);
}

void DrawingBase::setSize(Size size) {
    m_size = size;
    scene().setSize(handle(*this), size);
}

void DrawingBase::setClip(Rect rect) {
    scene().setClip(handle(*this), rect);
}

void DrawingBase::setClipRes(std::unique_ptr<ResBase> res) {
    // The scene switches to the new shape before the old resource is freed by the assignment
    // below. A null resource sends an empty id.
    scene().setClipShape(handle(*this), res ? handle(*res) : platform::ResourceId{});
    m_clipRes = std::move(res);
}

void DrawingBase::setScreenRelative(bool on) {
    scene().setScreenRelative(handle(*this), on);
}

Point DrawingBase::convertPointToSurface(Point local) const {
    return scene().toScreen(handle(*this), local);
}

Point DrawingBase::convertSurfacePointToView(Point screen) const {
    // For a drawing whose origin is at (30, 40) on the screen, the screen point (50, 45) becomes
    // (20, 5).
    return screen - convertPointToSurface();
}

// The look

void DrawingBase::setVisible(bool visible) {
    m_visible = visible;
    scene().setVisible(handle(*this), visible);
}

void DrawingBase::setLevel(int level) {
    m_level = level;
    scene().setLevel(handle(*this), level);
}

void DrawingBase::setColor(Color color) {
    m_color = color;
    scene().setColor(handle(*this), color);
}

void DrawingBase::setTransparency(double alpha) {
    m_alpha = alpha;
    // A negative value reaches the scene as no transparency at all, while getTransparency goes on
    // returning the negative number.
    scene().setTransparency(handle(*this), alpha < 0 ? std::nullopt : std::optional(alpha));
}

void DrawingBase::setFocus(bool focused) {
    // By now the pointer belongs to whatever has taken this drawing's place.
    if (!isAlive()) return;
    if (focused) {
        AnimTip::play(*this, m_tipOffset);
    } else {
        // There is one pointer for all drawings, so when the focus moves, the old drawing's false
        // has to come before the new one's true.
        AnimTip::clearAndReset();
    }
}

// Touch

void DrawingBase::setPickable(bool pickable) {
    m_pickable = pickable;
    scene().setPickable(handle(*this), pickable);
}

void DrawingBase::listenToTouch(bool on) {
    // The call goes to the virtual onEventTouch, so a subclass sees touches before the double-tap
    // filter does.
    const auto route = [this](const platform::Touch& touch) { return onEventTouch(fromEngine(touch)); };
    scene().setTouchHandler(handle(*this),
                            on ? platform::TouchHandler(this, route) : platform::TouchHandler());
}

void DrawingBase::setEventTouch(TouchHandler handler) {
    m_onTouch = std::move(handler);
    listenToTouch(static_cast<bool>(m_onTouch));
}

void DrawingBase::setEventDrag(GestureHandler handler) {
    m_onDrag = std::move(handler);
    const auto route = [this](const platform::Touch& touch) { onEventDrag(fromEngine(touch)); };
    scene().setDragHandler(handle(*this),
                           m_onDrag ? platform::DragHandler(this, route) : platform::DragHandler());
}

void DrawingBase::setEventDoubleClick(GestureHandler handler) {
    m_onDoubleClick = std::move(handler);
    // The filter calls back into this drawing and not into m_onTouch, so a touch handler that is
    // set or replaced later is still the one that hears the taps.
    m_doubleTap = m_onDoubleClick ? own<DoubleTap>(TouchHandler(this, &DrawingBase::onEventTouchUser),
                                                   GestureHandler(this, &DrawingBase::onEventDoubleClick))
                                  : nullptr;
    listenToTouch(true);
}

bool DrawingBase::onEventTouch(const TouchEvent& touch) {
    return m_doubleTap ? m_doubleTap->route(touch) : onEventTouchUser(touch);
}

bool DrawingBase::onEventTouchUser(const TouchEvent& touch) {
    // A retired drawing answers false without calling its handler. A live one without a handler
    // answers true, which hands the touch on.
    return isAlive() && (!m_onTouch || m_onTouch(touch));
}

}  // namespace xq
