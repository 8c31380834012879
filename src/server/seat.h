#pragma once

#include <optional>

#include "rules/piece.h"
#include "server/allowance.h"
#include "server/link.h"
#include "server/profile.h"
#include "server/timing.h"

namespace xq::server {

/// A player at a table.
struct Seat {
    Profile profile;
    Link* link = nullptr;  ///< null while the connection is down
    PlayerStatus status = STATUS_PLAYER_COMING;
    int number = 0;  ///< 1 or 2
    Side side = SIDE_RED;

    /// When the table stops waiting for a player who is cut off or has put the game in the background.
    std::optional<Instant> awayUntil;

    /// How many moves had been made when this player last got the whole board, which has no history.
    int boardSince = 0;

    /// A few at once, then one a second, as fast as a person does it: more would flood the opponent.
    Allowance chat{5, Seconds(1)};
    Allowance goingAway{5, Seconds(1)};

    UserId id() const { return profile.id; }

    void send(const wire::PacketWriter& packet) const {
        if (link) link->send(packet);
    }
};

}  // namespace xq::server
