#pragma once

#include "core/timer.h"
#include "ui/text.h"

namespace xq {

/// Keeps the local time of day in a text, with a colon that blinks.
class WallClock : public Object {
public:
    explicit WallClock(Text& display) : m_room_time_text(display) {}

    void startTime();
    void stopTime() { m_timeAnim.stop(); }

private:
    void timeRun();

    Text& m_room_time_text;
    Timer m_timeAnim;
};

}  // namespace xq
