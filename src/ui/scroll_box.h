#pragma once

#include "ui/node.h"
#include "ui/scroll_bar.h"
#include "ui/scroller.h"

namespace xq {

/// What scroll views and lists share: a box whose drags move a scroller, with a bar at its right edge once
/// the content is taller than the box.
class ScrollBox : public ClippedNode {
public:
    static constexpr double s_scrollBarWidth = 8;

    Scroller& getScroller() { return m_scroller; }
    /// Null until the content has outgrown the box.
    ScrollBar* getScrollBar() const { return m_scrollBar.get(); }

    using ClippedNode::setSize;
    void setSize(Size size) override;
    /// Also stops the scrolling and hides the bar.
    void setVisible(bool visible) override;

protected:
    explicit ScrollBox(Rect box);

    void setContentHeight(double contentHeight);
    /// Forgets the bar and any motion, for new content that starts at the top.
    void resetScrolling();

    /// The drag handler.
    virtual void onEvent(const TouchEvent& touch);
    /// Moves the bar; an override moves the content.
    virtual void onScroll(const Scroller::Report& report);

private:
    void settle();
    void checkScrollBar();

    Scroller m_scroller;
    WeakRef<ScrollBar> m_scrollBar;
    double m_contentHeight = 0;
};

}  // namespace xq
