#pragma once

#include <vector>

#include "ui/adapter.h"

namespace xq {

/// The run of an adapter's items that have views, as children of a list or a pager.
class ViewWindow {
public:
    ViewWindow(DrawingBase& parent, AdapterDataChangeListener& listener)
        : m_parent(parent), m_listener(listener) {}

    /// The old adapter gets its views back and ends. There must be a new one.
    void setAdapter(Owned<AdapterBase> adapter);
    AdapterBase& adapter() const { return *m_adapter; }

    /// Keeps the views of the items that stay, and fetches only the new ones.
    void moveTo(int first, int count);
    void releaseAll();
    /// Gives an item a fresh view, if it has one at all.
    void renew(int index);

    int first() const { return m_first; }
    int size() const { return static_cast<int>(m_views.size()); }
    /// Null for an item outside the window.
    DrawingBase* viewOf(int index) const;

    /// Puts the first view at `origin`, and each further one `pitch` from the one before.
    void arrange(Point origin, Point pitch) const;

private:
    int end() const { return m_first + size(); }
    bool holds(int index) const { return index >= m_first && index < end(); }
    DrawingBase* fetch(int index);
    void release(int index);

    DrawingBase& m_parent;
    AdapterDataChangeListener& m_listener;
    Owned<AdapterBase> m_adapter;
    int m_first = 1;
    std::vector<WeakRef<DrawingBase>> m_views;
};

}  // namespace xq
