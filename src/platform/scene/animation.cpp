#include "platform/scene/animation.h"

#include <cmath>

namespace xq::platform {
namespace {

/// Durations may come from a server, and must not overflow the clock.
Animation::Time fromMilliseconds(double ms) {
    constexpr double kYear = 365 * 86'400'000.0;
    return std::chrono::round<Animation::Time>(
        std::chrono::duration<double, std::milli>(ms > 0 ? std::min(ms, kYear) : 0));
}

}  // namespace

Animation::Animation(const AnimSpec& course, Time now)
    : m_course(course),
      m_start(now + fromMilliseconds(course.delayMs)),
      m_duration(std::max(fromMilliseconds(course.durationMs), Time(1))) {}

double Animation::progressAt(Time time) const {
    if (time <= m_start) return 0;
    if (isAtRest(time)) return 1;
    const Time running = time - m_start;
    const double share = double((running % m_duration).count()) / double(m_duration.count());
    const bool returning = m_course.mode == kAnimLoop && running / m_duration % 2 == 1;
    return returning ? 1 - share : share;
}

double Animation::valueAt(Time time) const {
    const double progress = progressAt(time);
    if (!m_course.whole) return std::lerp(m_course.from, m_course.to, progress);
    // The last picture of a flip-book gets its time like every other.
    const double span = std::abs(m_course.to - m_course.from);
    const double steps = std::min(std::floor(progress * (span + 1) + 1e-9), span);
    return m_course.from + std::copysign(steps, m_course.to - m_course.from);
}

std::optional<Animation::Time> Animation::nextEvent() const {
    if (m_course.mode == kAnimNormal && m_reported > 0) return std::nullopt;
    return m_start + m_duration * (m_reported + 1);
}

}  // namespace xq::platform
