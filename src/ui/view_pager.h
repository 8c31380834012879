#pragma once

#include <optional>

#include "core/timer.h"
#include "ui/node.h"
#include "ui/view_window.h"

namespace xq {

/// An adapter's items as pages side by side, turned by a horizontal drag. Only the current page and its
/// neighbours have views.
class ViewPager : public ClippedNode, private AdapterDataChangeListener {
public:
    static constexpr int s_reboundFrames = 20;
    static constexpr double s_flipOverFactor = 0.35;

    ViewPager(Owned<AdapterBase> adapter, Rect box);

    /// Starts at the first page again, as new data in the adapter does.
    void setAdapter(Owned<AdapterBase> adapter);

    /// Counted from 1; 0 while there are no pages.
    int getCurIndex() const { return m_curIndex; }
    /// Clamps the index.
    void setPage(int index);
    /// The live view of a page, or null.
    DrawingBase* getView(int index) const { return m_window.viewOf(index); }

    /// Called with the page when it becomes current, and again when its view is rebuilt.
    void setEventPageChanged(Callback<void(int)> listener) { m_cbFunc = std::move(listener); }

    /// The ticks that the pages take to slide to rest.
    void setReboundFrames(int frames) { m_reboundFrames = frames; }
    /// The part of the width that a drag must cover to turn the page.
    void setFlipOverFactor(double factor) { m_flipOverFactor = factor; }

    using ClippedNode::setSize;
    void setSize(Size size) override;

private:
    struct Press {
        double startX;
        double lastX;
    };

    void onAppendData() override { rebuild(m_curIndex); }
    void onChangeData() override;
    void onUpdateData(int index) override { m_window.renew(index); }

    void rebuild(int index);
    void turnTo(int index, double offset);
    bool hasPageToward(double pull) const;
    void show(double offset);

    void onEvent(const TouchEvent& touch);
    void release(double pull);
    void slideToRest(double offset);

    ViewWindow m_window{*this, *this};
    int m_curIndex = 0;
    int m_reboundFrames = s_reboundFrames;
    double m_flipOverFactor = s_flipOverFactor;
    std::optional<Press> m_press;
    Timer m_slide;
    Callback<void(int)> m_cbFunc;
};

}  // namespace xq
