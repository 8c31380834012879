#pragma once

#include "core/timer.h"
#include "ui/text.h"

namespace xq {

/// Counts seconds down to 0 in a text, and expires one second later.
class Countdown : public Object {
public:
    explicit Countdown(Text& display) : m_display(&display) {}

    /// Replaces a count that is running.
    void start(int seconds, Callback<void()> onExpiry);
    void stop() { m_timer.stop(); }

private:
    void timeoutRun();

    WeakRef<Text> m_display;
    int m_left = 0;
    Callback<void()> m_onExpiry;
    Timer m_timer;
};

}  // namespace xq
