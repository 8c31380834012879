/*
 * Keeps the children in one inner node, whose y is the scroll offset, so that a single setY()
 * moves them together. Adding a child places it, raises the content height and passes that on to
 * the box. Drags and keys meet in onScroll(), which moves the node and then the bar.
 */
#include "ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "base/game_config.h"

namespace xq {
namespace {

Node& addContentNode(ScrollBox& box) {
    Owned<Node> node = makeOwned<Node>();
    Node& content = *node;
    // A virtual call would reach ScrollView::addChild(), which uses m_mainNode before this
    // function's result has been bound to it.
    box.ScrollBox::addChild(std::move(node));
    return content;
}

}  // namespace

ScrollView::ScrollView(Rect box) : ScrollBox(box), m_mainNode(addContentNode(*this)) {}

void ScrollView::addChild(Owned<DrawingBase> child) {
    place(*child, m_nodeH);
    // A child that keeps its own position may end higher up: with 120 so far, one that ends at 80
    // leaves 120.
    m_nodeH = std::max(m_nodeH, child->y() + child->getSize().height);
    m_mainNode.addChild(std::move(child));
    setContentHeight(m_nodeH);
}

Owned<DrawingBase> ScrollView::removeChild(DrawingBase& child) {
    return child.getParent() == this ? ScrollBox::removeChild(child) : m_mainNode.removeChild(child);
}

void ScrollView::removeAllChildren() {
    m_mainNode.removeAllChildren();
    m_mainNode.setY(0);
    m_nodeH = 0;
    m_currentHight = 0;
    resetScrolling();
    setContentHeight(0);
}

DrawingBase* ScrollView::getChildByName(std::string_view name) const {
    return m_mainNode.getChildByName(name);
}

bool ScrollView::onKeyDown(KeyAction key) {
    if (key == UP_KEY) {
        if (m_currentHight >= 0) return true;
        stepBy(KEY_STEP);
    } else if (key == DOWN_KEY && m_currentHight > getScroller().getBottomLimit()) {
        stepBy(-KEY_STEP);
    }
    return false;
}

void ScrollView::place(DrawingBase& child, double stackHeight) {
    child.setPos(0, stackHeight);
}

// Rounding goes down, away from the top: a drag to -70 counts as -100, so UP leads to -50 next.
void ScrollView::onScroll(const Scroller::Report& report) {
    m_mainNode.setY(report.offset);
    // Keys go on from where a drag left off.
    m_currentHight = std::floor(getScroller().nearestInRange() / KEY_STEP) * KEY_STEP;
    ScrollBox::onScroll(report);
}

void ScrollView::stepBy(double distance) {
    const double offset = m_currentHight + distance;
    getScroller().stop();
    // Must come before onScroll(), which reads the scroller's offset.
    getScroller().setOffset(offset);
    onScroll({kScrollerStatusStop, 0, offset});
}

void ScrollViewEx::place(DrawingBase& child, double /*stackHeight*/) {
    const double right = child.x() + child.getSize().width;
    if (right > width()) setWidth(right);
}

}  // namespace xq
