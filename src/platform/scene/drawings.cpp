#include "platform/scene.h"
#include "platform/scene/scene_data.h"

namespace xq::platform {
namespace {

void unlink(Drawing& child) {
    if (child.parent) std::erase(child.parent->children, &child);
}

void link(Drawing& child, Drawing& parent) {
    const auto order = [](const Drawing* drawing) { return std::pair(drawing->level, drawing->arrival); };
    unlink(child);
    child.parent = &parent;
    parent.children.insert(std::ranges::upper_bound(parent.children, order(&child), {}, order), &child);
}

void adopt(SceneData& data, Drawing& child, Drawing& parent) {
    child.arrival = ++data.lastArrival;
    link(child, parent);
}

DrawingId add(SceneData& data, Drawing drawing) {
    const auto id = drawing.id = data.newId<DrawingId>();
    adopt(data, data.drawings.add(id, std::move(drawing)), data.root);
    return id;
}

/// The old value is destroyed last, when the drawing is no longer being touched.
template <class T>
void set(SceneData& data, DrawingId id, T Drawing::*field, std::type_identity_t<T> value) {
    if (Drawing* drawing = data.drawings.find(id)) std::swap(drawing->*field, value);
}

}  // namespace

DrawingId Scene::createNode() {
    return add(m_data, {});
}

DrawingId Scene::createImageDrawing(ResourceId picture, Size size, std::optional<NineGrid> grid) {
    return add(m_data,
               {.kind = Drawing::Kind::Image, .size = size, .pictures = {{0, {picture}}}, .grid = grid});
}

DrawingId Scene::createLine(ResourceId points) {
    return add(m_data, {.kind = Drawing::Kind::Line, .points = points});
}

DrawingId Scene::createPolygon(ResourceId points) {
    return add(m_data, {.kind = Drawing::Kind::Shape, .points = points});
}

void Scene::destroy(DrawingId id) {
    Drawing* drawing = m_data.drawings.find(id);
    if (!drawing) return;
    while (!drawing->children.empty()) adopt(m_data, *drawing->children.front(), m_data.root);
    unlink(*drawing);
    m_data.labels.erase(id.value);
    m_data.drawings.erase(id);
}

bool Scene::setParent(DrawingId child, DrawingId parent) {
    Drawing* moved = m_data.drawings.find(child);
    Drawing* target = parent ? m_data.drawings.find(parent) : &m_data.root;
    if (!moved || !target) return false;
    for (const Drawing* ancestor = target; ancestor; ancestor = ancestor->parent) {
        if (ancestor == moved) return false;
    }
    adopt(m_data, *moved, *target);
    return true;
}

void Scene::setLevel(DrawingId id, int level) {
    if (Drawing* drawing = m_data.drawings.find(id)) {
        drawing->level = level;
        link(*drawing, *drawing->parent);
    }
}

void Scene::setPosition(DrawingId id, Point position) {
    set(m_data, id, &Drawing::position, position);
}

void Scene::setSize(DrawingId id, Size size) {
    set(m_data, id, &Drawing::size, size);
}

void Scene::setVisible(DrawingId id, bool visible) {
    set(m_data, id, &Drawing::visible, visible);
}

void Scene::setColor(DrawingId id, Color color) {
    set(m_data, id, &Drawing::color, color);
}

void Scene::setTransparency(DrawingId id, std::optional<double> alpha) {
    set(m_data, id, &Drawing::alpha, alpha);
}

void Scene::setName(DrawingId id, std::string name) {
    set(m_data, id, &Drawing::name, std::move(name));
}

void Scene::setScreenRelative(DrawingId id, bool relative) {
    set(m_data, id, &Drawing::screenRelative, relative);
}

void Scene::setClip(DrawingId id, std::optional<Rect> clip) {
    set(m_data, id, &Drawing::clip, clip);
}

void Scene::setClipShape(DrawingId id, ResourceId points) {
    set(m_data, id, &Drawing::clipShape, points);
}

void Scene::addImage(DrawingId id, int index, ResourceId picture) {
    if (Drawing* drawing = m_data.drawings.find(id)) drawing->pictures[index] = {picture};
}

void Scene::removeImage(DrawingId id, int index) {
    if (Drawing* drawing = m_data.drawings.find(id)) drawing->pictures.erase(index);
}

void Scene::removeAddedImages(DrawingId id) {
    if (Drawing* drawing = m_data.drawings.find(id)) {
        std::erase_if(drawing->pictures, [](const auto& picture) { return picture.first != 0; });
    }
}

void Scene::setImageRect(DrawingId id, int index, Rect source) {
    Drawing* drawing = m_data.drawings.find(id);
    if (drawing && drawing->pictures.contains(index)) drawing->pictures[index].source = source;
}

void Scene::setImageIndex(DrawingId id, int index) {
    set(m_data, id, &Drawing::pictureIndex, index);
}

void Scene::setLineWidth(DrawingId id, double width) {
    set(m_data, id, &Drawing::lineWidth, width);
}

void Scene::setLineRange(DrawingId id, int first, int last) {
    set(m_data, id, &Drawing::pointRange, std::pair(first, last));
}

void Scene::setFilled(DrawingId id, bool filled) {
    set(m_data, id, &Drawing::filled, filled);
}

void Scene::setPickable(DrawingId id, bool pickable) {
    set(m_data, id, &Drawing::pickable, pickable);
}

void Scene::setTouchHandler(DrawingId id, TouchHandler handler) {
    set(m_data, id, &Drawing::onTouch, std::move(handler));
}

void Scene::setDragHandler(DrawingId id, DragHandler handler) {
    set(m_data, id, &Drawing::onDrag, std::move(handler));
}

void Scene::clear() {
    m_data.root.children.clear();
    m_data.drawings.clear();
    m_data.props.clear();
    m_data.anims.clear();
    m_data.resources.clear();
    m_data.labels.clear();
}

}  // namespace xq::platform
