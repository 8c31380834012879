/*
 * Shows the rows of an adapter while keeping views only for those that can be in sight. The first
 * item is measured, and its height turns everything else into arithmetic: the content height, the
 * rows to keep live and the item under a finger. Touches go to the base class, and scroll reports
 * arrive in `onScroll`, which moves the window of live rows to the new offset. An offset is 0 at
 * the top and negative further down.
 */
#include "ui/list_view.h"

#include <algorithm>
#include <cmath>

namespace xq {

ListView::ListView(Owned<AdapterBase> adapter, Rect box) : ScrollBox(box) {
    setEventTouch({this, [] {}});
    setAdapter(std::move(adapter));
}

void ListView::setAdapter(Owned<AdapterBase> adapter) {
    m_window.setAdapter(std::move(adapter));
    initViews();
}

std::vector<DrawingBase*> ListView::getViews() const {
    std::vector<DrawingBase*> views;
    for (int row = 0; row < m_window.size(); ++row) {
        if (DrawingBase* view = getView(m_window.first() + row)) views.push_back(view);
    }
    return views;
}

void ListView::setSize(Size size) {
    const int before = rowsToFill();
    ScrollBox::setSize(size);
    if (rowsToFill() != before) startAtTop();
}

void ListView::onAppendData() {
    m_window.releaseAll();
    // No height means that there was no first item to measure so far, so the list must be set up
    // from the start.
    if (m_viewHeight == 0) {
        initViews();
        return;
    }
    setContentHeight(itemCount() * m_viewHeight);
    requestViews(m_diff);
}

void ListView::onChangeData() {
    m_window.releaseAll();
    m_window.adapter().clean();
    initViews();
}

void ListView::onEvent(const TouchEvent& touch) {
    if (itemCount() == 0) return;
    ScrollBox::onEvent(touch);
    if (touch.action == kFingerDown) m_startY = touch.y;
    if (touch.action != kFingerUp && touch.action != kFingerCancel) return;

    // Taking the start out leaves none behind, so a release without a new press cannot click.
    const std::optional<double> startY = std::exchange(m_startY, std::nullopt);
    if (startY && std::abs(touch.y - *startY) < s_maxClickOffset) clickAt(touch.point());
}

void ListView::onScroll(const Scroller::Report& report) {
    if (itemCount() == 0) return;
    requestViews(report.offset);
    ScrollBox::onScroll(report);
    m_onScrollFunc(report.status, m_window.first() - 1, m_window.size());
}

int ListView::rowsToFill() const {
    if (m_viewHeight == 0) return 0;
    // Rounds up, as a row that is partly in sight needs a view too: 500 over rows of 120 gives 5,
    // or 3 if there are only 3 items.
    return static_cast<int>(std::clamp<double>(std::ceil(height() / m_viewHeight), 0, itemCount()));
}

void ListView::initViews() {
    AdapterBase& adapter = m_window.adapter();
    m_viewHeight = 0;
    if (Owned<DrawingBase> first = adapter.getView(1)) {
        // The height is a divisor later on, so a first row without any height counts as 1.
        m_viewHeight = std::max(first->getSize().height, 1.0);
        adapter.releaseView(std::move(first), 1);
    }
    startAtTop();
}

void ListView::startAtTop() {
    resetScrolling();
    setContentHeight(itemCount() * m_viewHeight);
    requestViews(0);
}

// With 10 rows of 100 in a box of 250, 3 rows fill it and at most 7 lie above. An offset of -130
// puts 1 row above and asks for 4, so items 2 to 5 are live and the first stands at -30.
void ListView::requestViews(double offset) {
    m_diff = offset;
    const int filling = rowsToFill();
    const int mostAbove = itemCount() - filling;
    int above = 0;
    int rows = filling;
    if (offset < 0 && filling > 0) {
        above = static_cast<int>(std::min<double>(std::floor(-offset / m_viewHeight), mostAbove));
        // The first row is partly hidden, so one more may show at the bottom.
        if (above < mostAbove) ++rows;
    }
    m_window.moveTo(above + 1, rows);
    m_window.arrange({0, offset + above * m_viewHeight}, {0, m_viewHeight});
}

void ListView::showItem(int index) {
    if (m_viewHeight == 0) return;
    Scroller& scroller = getScroller();
    scroller.stop();
    const double from = scroller.nearestInRange();
    const double top = (index - 1) * m_viewHeight + from;
    // At most one of the two corrections applies while a row fits the box. With rows of 100, a box
    // of 250 and `from` at 0, item 4 has its top at 300 and sticks out by 150, so the offset
    // becomes -150.
    const double offset = from - std::min(top, 0.0) - std::max(top + m_viewHeight - height(), 0.0);
    scroller.setOffset(offset);
    onScroll({kScrollerStatusStop, 0, offset});
}

void ListView::clickAt(Point screen) {
    const double row = std::ceil((convertSurfacePointToView(screen).y - m_diff) / m_viewHeight);
    // Written as a negation so that NaN is turned away as well, and before the cast, which needs a
    // value in range.
    if (!(row >= 1 && row <= itemCount())) return;
    const int index = static_cast<int>(row);
    if (DrawingBase* view = getView(index)) m_onItemClickFunc(m_window.adapter(), *view, index);
}

}  // namespace xq
