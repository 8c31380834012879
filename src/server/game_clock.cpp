#include "server/game_clock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace xq::server {
namespace {

constexpr int LEAST_GAME_TIME = 5 * 60;
constexpr int LEAST_MOVE_TIME = 30;
constexpr int MOST_TIME = 9 * 60 * 60 - 1;

/// Whole seconds, as many as a short field holds.
int toField(Duration time) {
    const Seconds::rep seconds = std::chrono::floor<Seconds>(time).count();
    return static_cast<int>(std::min<Seconds::rep>(seconds, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

bool TimeControl::isPermitted() const {
    return LEAST_MOVE_TIME <= read && read <= step && step <= game && LEAST_GAME_TIME <= game &&
           game <= MOST_TIME;
}

void GameClock::beginTurn(Side side, Instant now) {
    m_used[m_toMove] += now - m_turnStart;
    m_toMove = side;
    m_turnStart = now;
}

bool GameClock::hasRunOut(Instant now) const {
    // The player's display changes to the read seconds only between turns, so the limit does too.
    const int limit = m_used[m_toMove] >= Seconds(m_control.game) ? m_control.read : m_control.step;
    return now - m_turnStart > Seconds(limit);
}

ClockReading GameClock::read(Side side, Instant now) const {
    const Duration thinking = side == m_toMove ? now - m_turnStart : Duration::zero();
    const auto leftOf = [thinking](int limit) { return std::max(limit - toField(thinking), 0); };
    return {toField(m_used[side] + thinking), leftOf(m_control.step), leftOf(m_control.read)};
}

}  // namespace xq::server
