/*
 * Draws a bar whose place and length show which part of the content is in view, on a track as long
 * as the view. `follow` takes the scroll reports: each one places the bar and shows it, and a stop
 * starts the fade. A new view height or content height hides the bar at once, until the next
 * scroll position arrives. `isNeeded` can keep it hidden throughout.
 */
#include "ui/scroll_bar.h"

#include <algorithm>

#include "base/app_run.h"

namespace xq {
namespace {

constexpr NineGrid GRID{2, 2, 4, 4};
constexpr double LEAST_LENGTH = 8;
constexpr int FADE_SLOT = 0;

struct ScrollBarDefaults {
    std::string bgImage{ScrollBar::s_bgImage};
};

std::string& defaultImage() {
    return AppRun::local<ScrollBarDefaults>().bgImage;
}

}  // namespace

void ScrollBar::changeDefaultImages(std::string_view file) {
    defaultImage() = file;
}

ScrollBar::ScrollBar(Point top, double barWidth, double viewHeight, double scrollHeight)
    : Image(defaultImage(), {.grid = GRID}),
      m_startY(top.y),
      m_viewHeight(viewHeight),
      m_scrollHeight(scrollHeight) {
    setPos(top);
    setWidth(barWidth);
}

void ScrollBar::setViewHeight(double viewHeight) {
    m_viewHeight = viewHeight;
    forceUpdate();
    setVisibleImmediately(false);
}

void ScrollBar::setScrollHeight(double scrollHeight) {
    m_scrollHeight = scrollHeight;
    forceUpdate();
    setVisibleImmediately(false);
}

void ScrollBar::setBgImage(std::optional<std::string_view> file) {
    setFile(file.value_or(defaultImage()));
}

void ScrollBar::setScrollPos(double scrollY) {
    m_scrollY = scrollY;
    const auto onTrack = [&](double contentY) {
        return std::max(0.0, std::min(contentY * m_viewHeight / std::max(m_scrollHeight, 1.0), m_viewHeight));
    };
    // Both ends of the visible part are scaled to the track. With a view of 400, content of 1600
    // and `scrollY` at -400, they land at 100 and 200, so the bar is 100 long.
    const double top = onTrack(-scrollY);
    const double length = std::max(onTrack(m_viewHeight - scrollY) - top, LEAST_LENGTH);
    // A bar raised to the least length could pass the end of the track, so its top is held back by
    // as much.
    setY(m_startY + std::min(top, m_viewHeight - length));
    setHeight(length);
    setVisible(true);
}

void ScrollBar::follow(const Scroller::Report& report) {
    setScrollPos(report.offset);
    if (report.status == kScrollerStatusStop) setVisible(false);
}

void ScrollBar::setVisible(bool visible) {
    // Only the hiding of a needed bar fades; the other cases take effect at once.
    if (visible || !isNeeded()) {
        setVisibleImmediately(visible);
        return;
    }
    removeProp();
    addPropTransparency(FADE_SLOT, {kAnimNormal, m_invisibleTime}, {1, 0});
}

void ScrollBar::setVisibleImmediately(bool visible) {
    // Takes off an earlier fade, which would otherwise still act on a bar that is to show again.
    removeProp();
    Image::setVisible(visible && isNeeded());
}

void ScrollBar::removeProp() {
    removeProp(FADE_SLOT);
}

}  // namespace xq
