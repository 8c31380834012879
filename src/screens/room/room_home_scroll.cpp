/*
 * Runs the panel as a small state machine on two timers: `m_motion` ends each 300 ms phase and
 * `m_timeAnim` ticks the countdown. Opening goes from fade in to slide left, with the countdown
 * starting as the slide does; closing goes from slide right to fade out to hidden. Both directions
 * share the same callbacks, which read `m_open` to know which way to go, so it has to be set
 * before a phase starts.
 */
#include "screens/room/room_home_scroll.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/game_config.h"
#include "core/system.h"

namespace xq {
namespace {

constexpr std::string_view res_img = "drawable/room_home_img.png";
constexpr int FONTSIZE = 24;
constexpr Point TEXT_POS{25, 25};
constexpr Point TIME_POS{300, 25};
constexpr int DEFAULT_TIME = 90;

constexpr int ALPHA_SEQ = 0;
constexpr int SCROLL_SEQ = 1;
constexpr Millis scroll_time = 300ms;
constexpr double left_x = 800;
constexpr double right_x = 1195;
constexpr double posY = 0;

Text& addText(DrawingBase& panel, Point pos) {
    Text& text = panel.emplaceChild<Text>(
        "", Size{}, TextStyle{.align = kTextAlignTopLeft, .fontSize = FONTSIZE, .color = kBlack});
    text.setPos(pos);
    return text;
}

}  // namespace

RoomHomeScroll::RoomHomeScroll()
    : Image(res_img), m_text(addText(*this, TEXT_POS)), m_time_text(addText(*this, TIME_POS)) {
    setVisible(false);
}

// A negative time counts as 0: the panel still opens, shows 00:00 and closes at the first tick. A
// call while the panel is leaving cuts that short and starts again with a fade in.
void RoomHomeScroll::play(std::string_view msg, std::optional<int> time) {
    if (std::exchange(m_open, true)) return;
    m_time = std::max(0, time.value_or(DEFAULT_TIME));
    m_text.setText(msg);
    showTime(m_time);
    setPos(right_x, posY);
    setVisible(true);
    onAlpha();
}

void RoomHomeScroll::close() {
    if (!std::exchange(m_open, false)) return;
    // A panel that is still fading in has nothing to slide back from, and hides when the fade ends.
    if (m_timeAnim.isRunning()) onScroll();
}

void RoomHomeScroll::deleteAll() {
    m_open = false;
    stopMoving();
    m_timeAnim.stop();
    setVisible(false);
}

void RoomHomeScroll::onAlpha() {
    stopMoving();
    // With the countdown stopped during a fade, `close` can tell that it must leave the rest to
    // `endAlpha`.
    m_timeAnim.stop();
    addPropTransparency(ALPHA_SEQ, {.duration = scroll_time}, m_open ? Sweep{0, 1} : Sweep{1, 0});
    m_motion.once(scroll_time, {this, &RoomHomeScroll::endAlpha});
}

void RoomHomeScroll::endAlpha() {
    if (!m_open) return deleteAll();
    onScroll();
    m_sTime = System::getClock();
    m_timeAnim.every(1s, {this, &RoomHomeScroll::countDown});
}

void RoomHomeScroll::onScroll() {
    stopMoving();
    const double from = m_open ? right_x : left_x;
    const double to = m_open ? left_x : right_x;
    // The panel is put at its goal at once, and the sweep is an offset from there that shrinks to
    // 0. Opening starts at 1195 - 800 = 395, closing at -395.
    setPos(to, posY);
    addPropTranslate(SCROLL_SEQ, {.duration = scroll_time}, Sweep{from - to, 0}, std::nullopt);
    m_motion.once(scroll_time, {this, &RoomHomeScroll::endScroll});
}

void RoomHomeScroll::endScroll() {
    stopMoving();
    if (!m_open) onAlpha();
}

void RoomHomeScroll::stopMoving() {
    m_motion.stop();
    removeProp(ALPHA_SEQ);
    removeProp(SCROLL_SEQ);
}

void RoomHomeScroll::countDown() {
    // By the clock, since ticks are lost while this app is in the background itself.
    const auto waited = std::chrono::round<std::chrono::seconds>(System::getClock() - m_sTime);
    // With 90 seconds to wait and 30.4 gone, 30 are taken off and 01:00 shows.
    const int remaining = m_time - static_cast<int>(waited.count());
    showTime(std::max(0, remaining));
    if (remaining <= 0) close();
}

void RoomHomeScroll::showTime(int seconds) {
    m_time_text.setText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

}  // namespace xq
