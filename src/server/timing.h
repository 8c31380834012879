#pragma once

#include <chrono>
#include <functional>

namespace xq::server {

using Instant = std::chrono::steady_clock::time_point;
using Duration = std::chrono::steady_clock::duration;
using Seconds = std::chrono::seconds;

/// Where the hall and the tables get the time from.
using Clock = std::function<Instant()>;

/// How long a player may be away from a running game.
inline constexpr Seconds AWAY_LIMIT{90};

/// How long a seat is held for a lost connection while no game runs: as long as the game keeps retrying.
inline constexpr Seconds SEAT_HOLD{10};

/// How long after getting ready a player is kept for an opponent who does not get ready, when another
/// player waits. The game gets ready at once when it sits down.
inline constexpr Seconds READY_WAIT{10};

/// How long a step of the time setting may take: a little more than the countdown of its dialog.
inline constexpr Seconds TIME_SETTING_LIMIT{65};

inline constexpr Seconds KEEP_ALIVE_PERIOD{30};

/// What a countdown to `deadline` shows.
inline int secondsUntil(Instant deadline, Instant now) {
    return static_cast<int>(std::chrono::ceil<Seconds>(deadline - now).count());
}

}  // namespace xq::server
