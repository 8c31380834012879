#pragma once

#include <concepts>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/drawing_base.h"

namespace xq {

/// A row or a page: a drawing that is made from one item, and whose `getSize` tells how much room it takes.
template <class Row, class Item>
concept View = std::derived_from<Row, DrawingBase> && std::constructible_from<Row, const Item&>;

class AdapterDataChangeListener {
public:
    virtual void onAppendData() {}
    virtual void onChangeData() {}
    virtual void onUpdateData(int /*index*/) {}

protected:
    virtual ~AdapterDataChangeListener() = default;
};

/// An adapter as a list or a pager sees it. Items are counted from 1.
class AdapterBase : public Object {
public:
    /// The listener is the widget that owns this adapter.
    void setEventListener(AdapterDataChangeListener* listener) { m_listener = listener; }

    virtual int getCount() const = 0;
    /// Null for an index without an item.
    virtual Owned<DrawingBase> getView(int index) = 0;
    /// Takes back the view of an item.
    virtual void releaseView(Owned<DrawingBase> /*view*/, int /*index*/) {}
    /// Forgets any views that were kept.
    virtual void clean() {}

protected:
    bool hasItem(int index) const { return index >= 1 && index <= getCount(); }
    AdapterDataChangeListener* listener() const { return isAlive() ? m_listener : nullptr; }

private:
    AdapterDataChangeListener* m_listener = nullptr;
};

/// Makes a `Row` for an item when it comes into view, and destroys it when it leaves.
///
///     area.emplaceChild<ListView>(makeOwned<Adapter<PhraseRow, std::string>>(phrases), Rect{0, 0, 800,
///     600});
template <class Row, class Item>
requires View<Row, Item>
class Adapter : public AdapterBase {
public:
    explicit Adapter(std::vector<Item> data = {}) : m_data(std::move(data)) {}

    const std::vector<Item>& getData() const { return m_data; }
    int getCount() const override { return static_cast<int>(m_data.size()); }

    Owned<DrawingBase> getView(int index) override {
        return hasItem(index) ? makeOwned<Row>(m_data[index - 1]) : nullptr;
    }

    void appendData(std::vector<Item> items) {
        for (Item& item : items) m_data.push_back(std::move(item));
        if (listener()) listener()->onAppendData();
    }

    void changeData(std::vector<Item> data) {
        m_data = std::move(data);
        if (listener()) listener()->onChangeData();
    }

    /// An index without an item changes nothing.
    virtual void updateData(int index, Item item) {
        if (!hasItem(index)) return;
        m_data[index - 1] = std::move(item);
        if (listener()) listener()->onUpdateData(index);
    }

private:
    std::vector<Item> m_data;
};

/// Keeps the views that leave, hidden, for when their items come back.
template <class Row, class Item>
class CacheAdapter : public Adapter<Row, Item> {
    using Base = Adapter<Row, Item>;

public:
    using Base::Base;

    Owned<DrawingBase> getView(int index) override {
        m_changedItems.erase(index);
        auto cached = m_views.extract(index);
        if (!cached) return Base::getView(index);
        cached.mapped()->setVisible(true);
        return std::move(cached.mapped());
    }

    void releaseView(Owned<DrawingBase> view, int index) override {
        if (!view || m_changedItems.erase(index)) return;
        view->setVisible(false);
        m_views[index] = std::move(view);
    }

    void updateData(int index, Item item) override {
        // After `loadAll` an item can have a view here and another in sight.
        m_views.erase(index);
        m_changedItems.insert(index);
        Base::updateData(index, std::move(item));
    }

    void clean() override { m_views.clear(); }

    /// Makes the view of every item ahead of need.
    void loadAll() {
        for (int index = 1; index <= this->getCount(); ++index) releaseView(getView(index), index);
    }

private:
    std::map<int, Owned<DrawingBase>> m_views;
    std::set<int> m_changedItems;  // a view of one of these that comes back is out of date
};

}  // namespace xq
