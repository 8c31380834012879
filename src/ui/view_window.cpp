/*
 * Keeps views for one run of consecutive items and trades them with the adapter. `fetch` makes a
 * view a child of the parent, and `release` takes it out and hands it back. `moveTo` works out
 * which items need either, and `releaseAll` is a move to an empty run.
 */
#include "ui/view_window.h"

#include <stdexcept>

namespace xq {

void ViewWindow::setAdapter(Owned<AdapterBase> adapter) {
    if (!adapter) throw std::invalid_argument("a list or a pager needs an adapter");
    // The old adapter must still be in place here, as `release` returns the views to it.
    releaseAll();
    m_adapter = std::move(adapter);
    m_adapter->tieTo(m_parent);
    m_adapter->setEventListener(&m_listener);
}

void ViewWindow::moveTo(int first, int count) {
    if (first == m_first && count == size()) return;
    // Going from items 2-4 to 3-5 releases 2, keeps 3 and 4 and fetches 5.
    for (int index = m_first; index < end(); ++index) {
        if (index < first || index >= first + count) release(index);
    }
    std::vector<WeakRef<DrawingBase>> views;
    for (int index = first; index < first + count; ++index) {
        views.emplace_back(holds(index) ? viewOf(index) : fetch(index));
    }
    // Set last, because `holds` and `viewOf` above still need the old run.
    m_first = first;
    m_views = std::move(views);
}

void ViewWindow::releaseAll() {
    moveTo(1, 0);
}

void ViewWindow::renew(int index) {
    const DrawingBase* old = viewOf(index);
    if (!old) return;
    // Copied now, since the old view leaves the parent before the new one is placed.
    const Point pos = old->getPos();
    release(index);
    DrawingBase* view = fetch(index);
    m_views[index - m_first] = view;
    if (view) view->setPos(pos);
}

DrawingBase* ViewWindow::viewOf(int index) const {
    return holds(index) ? m_views[index - m_first].get() : nullptr;
}

void ViewWindow::arrange(Point origin, Point pitch) const {
    for (const auto& view : m_views) {
        if (view) view->setPos(origin);
        // An item without a view still takes up its place.
        origin = origin + pitch;
    }
}

DrawingBase* ViewWindow::fetch(int index) {
    Owned<DrawingBase> view = m_adapter->getView(index);
    return view ? &m_parent.attachChild(std::move(view)) : nullptr;
}

void ViewWindow::release(int index) {
    if (DrawingBase* view = viewOf(index)) m_adapter->releaseView(m_parent.removeChild(*view), index);
}

}  // namespace xq
