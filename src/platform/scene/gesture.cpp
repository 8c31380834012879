#include "platform/scene/gesture.h"

#include "platform/scene/placing.h"

namespace xq::platform {

void Gesture::deliver(FingerAction action, Point point) {
    const std::vector<DrawingId> under = drawingsAt(m_data, point);
    const DrawingId current = under.empty() ? DrawingId{} : under.front();
    if (action == kFingerDown) {
        m_pressed = under;
        m_dragged = nearestDraggable(current);
    }
    if (m_pressed.empty()) return;

    // Each handler may destroy any drawing, so each is looked up when its turn comes.
    const Touch touch{action, point.x, point.y, m_pressed.front(), current};
    for (const DrawingId id : std::vector(m_pressed)) {
        const Drawing* drawing = m_data.drawings.find(id);
        if (!drawing || !drawing->onTouch(touch)) break;
    }
    if (const Drawing* dragged = m_data.drawings.find(m_dragged)) dragged->onDrag(touch);
}

DrawingId Gesture::nearestDraggable(DrawingId id) const {
    const Drawing* drawing = m_data.drawings.find(id);
    while (drawing && !drawing->onDrag) drawing = drawing->parent;
    return drawing ? drawing->id : DrawingId{};
}

}  // namespace xq::platform
