#pragma once

#include "platform/clock.h"
#include "platform/scene_types.h"

namespace xq::platform {

/// An animated value. Where it stands follows from the time alone, so late ticks never make it drift.
class Animation {
public:
    using Time = Clock::Duration;

    Animation(const AnimSpec& course, Time now);

    const AnimSpec& course() const { return m_course; }
    double valueAt(Time time) const;
    bool isAtRest(Time time) const { return m_course.mode == kAnimNormal && time >= m_start + m_duration; }

    /// When the next period that has not been reported ends; absent when there is none.
    std::optional<Time> nextEvent() const;
    /// Counts that period as reported, and yields its number.
    int takeEvent() { return ++m_reported; }

    Callback<void(const AnimEvent&)> handler;

private:
    /// From 0 at the start value to 1 at the end value.
    double progressAt(Time time) const;

    AnimSpec m_course;
    Time m_start;
    Time m_duration;
    int m_reported = 0;
};

}  // namespace xq::platform
