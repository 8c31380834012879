/*
 * Counts seconds down on an optional display, then calls a function.
 */
#include "ui/countdown.h"

namespace xq {

void Countdown::start(int seconds, Callback<void()> onExpiry) {
    m_left = seconds;
    m_onExpiry = std::move(onExpiry);
    if (m_display) m_display->setText(m_left);
    m_timer.every(1s, {this, &Countdown::timeoutRun});
}

void Countdown::timeoutRun() {
    // A start at 2 shows 2, 1, 0 and expires on the third tick, one second after the 0 appears.
    if (m_left <= 0) {
        stop();
        m_onExpiry();
        return;
    }
    --m_left;
    if (m_display) m_display->setText(m_left);
}

}  // namespace xq
