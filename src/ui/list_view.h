#pragma once

#include <optional>
#include <vector>

#include "ui/scroll_box.h"
#include "ui/view_window.h"

namespace xq {

/// A list of rows that are all as high as the first. Only those in sight have views.
class ListView : public ScrollBox, private AdapterDataChangeListener {
public:
    static constexpr double s_maxClickOffset = 10;

    /// Gets the row and the index of its item, counted from 1.
    using ClickListener = Callback<void(AdapterBase&, DrawingBase&, int)>;
    /// Gets the number of items above the live rows, and the number of live rows.
    using ScrollListener = Callback<void(ScrollerStatus, int, int)>;

    ListView(Owned<AdapterBase> adapter, Rect box);

    /// Starts at the top again, as new data in the adapter does.
    void setAdapter(Owned<AdapterBase> adapter);

    void setOnItemClick(ClickListener listener) { m_onItemClickFunc = std::move(listener); }
    void setOnScroll(ScrollListener listener) { m_onScrollFunc = std::move(listener); }

    /// The live rows in order. A row ends when it scrolls out of sight, so keep only a `WeakRef` to one.
    std::vector<DrawingBase*> getViews() const;
    /// The live row of an item, or null.
    DrawingBase* getView(int index) const { return m_window.viewOf(index); }
    /// Scrolls at once, as little as brings the whole row of an item into sight: for keys that walk the rows.
    void showItem(int index);

    using ScrollBox::setSize;
    void setSize(Size size) override;

private:
    void onAppendData() override;
    void onChangeData() override;
    void onUpdateData(int index) override { m_window.renew(index); }

    void onEvent(const TouchEvent& touch) override;
    void onScroll(const Scroller::Report& report) override;

    int itemCount() const { return m_window.adapter().getCount(); }
    int rowsToFill() const;
    void initViews();
    void startAtTop();
    void requestViews(double offset);
    void clickAt(Point screen);

    ViewWindow m_window{*this, *this};
    double m_viewHeight = 0;  // of a row; 0 while there is no item to measure
    double m_diff = 0;        // the offset that the rows stand at
    std::optional<double> m_startY;
    ClickListener m_onItemClickFunc;
    ScrollListener m_onScrollFunc;
};

}  // namespace xq
