/*
 * Turns horizontal drags into page turns. `onEvent` tracks the press, `release` decides whether
 * the page changes, `turnTo` moves the window of live views and reports the new page, and `show`
 * places the views. After a release, `m_slide` keeps calling `show` until the offset is 0.
 */
#include "ui/view_pager.h"

#include <algorithm>
#include <cmath>

namespace xq {

ViewPager::ViewPager(Owned<AdapterBase> adapter, Rect box) : ClippedNode(box) {
    setEventDrag({this, &ViewPager::onEvent});
    setAdapter(std::move(adapter));
}

void ViewPager::setAdapter(Owned<AdapterBase> adapter) {
    m_window.setAdapter(std::move(adapter));
    // A rebuild must follow, since the window is empty after the change of adapter.
    rebuild(1);
}

void ViewPager::setPage(int index) {
    // A slide still running would pull the new page out of place at its next tick.
    m_slide.stop();
    turnTo(index, 0);
}

void ViewPager::setSize(Size size) {
    ClippedNode::setSize(size);
    show(0);
}

void ViewPager::onChangeData() {
    // The views go back to the adapter before it is cleaned. The release in `rebuild` then finds
    // nothing to do.
    m_window.releaseAll();
    m_window.adapter().clean();
    rebuild(1);
}

void ViewPager::rebuild(int index) {
    m_window.releaseAll();
    // With 0 as the page before, `turnTo` sees a change and calls the listener even if the same
    // page comes back.
    m_curIndex = 0;
    setPage(index);
}

void ViewPager::turnTo(int index, double offset) {
    const int count = m_window.adapter().getCount();
    if (count == 0) return;
    const int before = std::exchange(m_curIndex, std::clamp(index, 1, count));
    const int first = std::max(m_curIndex - 1, 1);
    // On page 5 of 5, `first` is 4 and the count is 5 - 4 + 1 = 2.
    m_window.moveTo(first, std::min(m_curIndex + 1, count) - first + 1);
    show(offset);
    if (m_curIndex != before) m_cbFunc(m_curIndex);
}

/// Whether pulling the pages that way brings another one into view.
bool ViewPager::hasPageToward(double pull) const {
    return pull > 0 ? m_curIndex > 1 : m_curIndex < m_window.adapter().getCount();
}

void ViewPager::show(double offset) {
    const double pull = hasPageToward(offset) ? offset : 0;
    // On page 3 the window starts at 2, so its first view goes to -width and page 3 to 0.
    m_window.arrange({(m_window.first() - m_curIndex) * width() + pull, 0}, {width(), 0});
}

void ViewPager::onEvent(const TouchEvent& touch) {
    if (!getVisible()) return;
    const Point point = convertSurfacePointToView(touch.point());
    const bool inside = point.x >= 0 && point.y >= 0 && point.x <= width() && point.y <= height();

    if (inside && touch.action == kFingerDown) {
        m_slide.stop();
        m_press = Press{point.x, point.x};
    }
    if (!m_press) return;

    if (inside) m_press->lastX = point.x;
    const double pull = m_press->lastX - m_press->startX;
    // Leaving the box ends the drag like lifting the finger, with the last x inside it.
    if (!inside || touch.action == kFingerUp || touch.action == kFingerCancel) {
        release(pull);
    } else {
        show(pull);
    }
}

void ViewPager::release(double pull) {
    m_press.reset();
    const bool turns = std::abs(pull) >= width() * m_flipOverFactor && hasPageToward(pull);
    // With a width of 100 and a pull of -40, the step is 1 and the offset 60, where the next page
    // already stands.
    const int step = !turns ? 0 : pull < 0 ? 1 : -1;
    // Measured from the new page's place, so that nothing jumps on the screen.
    const double offset = pull + step * width();
    // The slide starts before `turnTo`, so a listener that calls `setPage` can still stop it.
    slideToRest(offset);
    turnTo(m_curIndex + step, offset);
}

void ViewPager::slideToRest(double offset) {
    // From 0 or less, `left` would not count down to 0 and the slide would go on.
    const int frames = std::max(m_reboundFrames, 1);
    m_slide.eachTick({this, [this, offset, frames, left = frames]() mutable {
                          if (--left == 0) m_slide.stop();
                          show(offset * left / frames);
                      }});
}

}  // namespace xq
