/*
 * Feeds the touches on a box into a scroller and hands the report that comes back to the bar.
 * Sizes go to the box and the scroller first and to the bar last, because checkScrollBar() may
 * create it in between. The bar sits behind a weak reference, so it is tested before use.
 */
#include "ui/scroll_box.h"

namespace xq {

ScrollBox::ScrollBox(Rect box) : ClippedNode(box), m_scroller(box.height, box.height) {
    m_scroller.tieTo(*this);
    m_scroller.setScrollCallback({this, &ScrollBox::onScroll});
    setEventDrag({this, &ScrollBox::onEvent});
}

void ScrollBox::setSize(Size size) {
    ClippedNode::setSize(size);
    m_scroller.setHeight(size.height);
    checkScrollBar();
    if (!m_scrollBar) return;
    m_scrollBar->setViewHeight(size.height);
    m_scrollBar->setX(size.width - s_scrollBarWidth);
}

void ScrollBox::setVisible(bool visible) {
    // Stopped in the middle of a rebound, the content would otherwise stay past its end.
    if (m_scroller.isMoving()) settle();
    ClippedNode::setVisible(visible);
    if (m_scrollBar) m_scrollBar->setVisibleImmediately(false);
}

void ScrollBox::setContentHeight(double contentHeight) {
    m_contentHeight = contentHeight;
    m_scroller.setMaxHeight(contentHeight);
    checkScrollBar();
    if (m_scrollBar) m_scrollBar->setScrollHeight(contentHeight);
}

void ScrollBox::resetScrolling() {
    m_scroller.stop();
    m_scroller.setOffset(0);
    if (m_scrollBar) m_scrollBar->retire();
}

void ScrollBox::onEvent(const TouchEvent& touch) {
    if (getVisible()) m_scroller.onEventTouch(touch);
}

void ScrollBox::onScroll(const Scroller::Report& report) {
    if (m_scrollBar) m_scrollBar->follow(report);
}

void ScrollBox::settle() {
    m_scroller.stop();
    m_scroller.setOffset(m_scroller.nearestInRange());
    // The scroller does not report when its offset is set, so the report is made here. The call is
    // virtual, which lets a derived class move its content to the corrected offset too.
    onScroll({kScrollerStatusStop, 0, m_scroller.getOffset()});
}

void ScrollBox::checkScrollBar() {
    // Content of 200 in a box of 200 needs no bar, 201 does. A bar that exists is kept when the
    // content shrinks.
    if (m_scrollBar || m_contentHeight <= height()) return;
    auto bar = makeOwned<ScrollBar>(Point{width() - s_scrollBarWidth, 0}, s_scrollBarWidth, height(),
                                    m_contentHeight);
    bar->setLevel(1);
    m_scrollBar = bar.get();
    // Not through the virtual call: a scroll view would take the bar for content.
    ClippedNode::addChild(std::move(bar));
}

}  // namespace xq
