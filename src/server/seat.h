#pragma once

#include <optional>
#include <unordered_map>

#include "rules/piece.h"
#include "server/allowance.h"
#include "server/link.h"
#include "server/profile.h"
#include "server/timing.h"

namespace xq::server {

/// A few at once, then one a second, as fast as a person does it: more would flood the opponent.
inline constexpr Allowance PERSON_PACE{5, Seconds(1)};

struct Pace {
    Allowance chat = PERSON_PACE;
    Allowance goingAway = PERSON_PACE;
    /// Each arrival and leaving is news to whoever sits opposite.
    Allowance sittingDown = PERSON_PACE;

    // What reaches the player from all who sit opposite together, however many accounts they have:
    // no more than one person sends.
    Allowance linesHeard = PERSON_PACE;
    /// Of newcomers opposite, whom the player then hears leave.
    Allowance arrivalsHeard = PERSON_PACE;

    bool isWhole(Instant now) const {
        return chat.isWhole(now) && goingAway.isWhole(now) && sittingDown.isWhole(now) &&
               linesHeard.isWhole(now) && arrivalsHeard.isWhole(now);
    }
};

/// The pace of each player, kept by account: sitting down again or a new connection renews none of it.
class Paces {
public:
    Pace& of(UserId player) { return m_paces[player]; }
    /// The same, keeping nothing for a player not seen lately.
    const Pace& peek(UserId player) const {
        const auto found = m_paces.find(player);
        return found == m_paces.end() ? WHOLE : found->second;
    }

    /// A player who has everything back is as good as one never seen.
    void forgetWhole(Instant now) {
        std::erase_if(m_paces, [now](const auto& entry) { return entry.second.isWhole(now); });
    }

    std::size_t size() const { return m_paces.size(); }

private:
    static inline const Pace WHOLE{};

    std::unordered_map<UserId, Pace> m_paces;
};

/// A player at a table.
struct Seat {
    Profile profile;
    Link* link = nullptr;  ///< null while the connection is down
    PlayerStatus status = STATUS_PLAYER_COMING;
    int number = 0;  ///< 1 or 2
    Side side = SIDE_RED;

    /// When the table stops waiting for a player who is cut off or has put the game in the background.
    std::optional<Instant> awayUntil;
    /// Whether the opponent has been told that this player's connection is down, and is to hear of the
    /// return.
    bool isCutOffTold = false;

    /// The wait for an opponent who does not get ready counts from here, so that one who leaves and sits
    /// down again does not start it anew.
    Instant readySince{};

    /// How many moves had been made when this player last got the whole board, which has no history.
    int boardSince = 0;

    UserId id() const { return profile.id; }

    void send(const wire::PacketWriter& packet) const {
        if (link) link->send(packet);
    }
};

}  // namespace xq::server
