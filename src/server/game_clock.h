#pragma once

#include <array>

#include "rules/piece.h"
#include "server/timing.h"

namespace xq::server {

/// In seconds.
struct TimeControl {
    int game = 0;
    int step = 0;  ///< for each move while game time is left
    int read = 0;  ///< for each move after that

    /// Whether the time setting dialog could have produced it.
    bool isPermitted() const;
};

inline constexpr TimeControl TEN_MINUTES{600, 90, 30};
inline constexpr TimeControl TWENTY_MINUTES{1200, 120, 60};

/// One side's three counters in seconds, as the messages carry them.
struct ClockReading {
    int used = 0;
    int stepLeft = 0;
    int readLeft = 0;
};

class GameClock {
public:
    /// Red's first turn begins.
    GameClock(TimeControl control, Instant now) : m_control(control), m_turnStart(now) {}

    /// Charges the turn that ends, and begins one of `side`.
    void beginTurn(Side side, Instant now);

    /// Whether the side to move has lost on time.
    bool hasRunOut(Instant now) const;

    ClockReading read(Side side, Instant now) const;
    const TimeControl& control() const { return m_control; }

private:
    TimeControl m_control;
    std::array<Duration, 2> m_used{};  // before this turn
    Side m_toMove = SIDE_RED;
    Instant m_turnStart;
};

}  // namespace xq::server
