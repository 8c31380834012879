#include <utility>

#include "server/fields.h"
#include "server/room_messages.h"
#include "server/table.h"
#include "wire/commands.h"

namespace xq::server {
namespace {

using messages::Notice;

constexpr int COUNTDOWN_STOPPED = -1;
constexpr int NO_RUNNING_GAME = -3;

}  // namespace

void Table::disconnect(Seat& seat) {
    if (!seat.link) return;
    seat.link = nullptr;
    if (seat.status == STATUS_PLAYER_OVER) return unseat(seat.id());
    if (!m_game) return markAway(seat, SEAT_HOLD);

    markAway(seat, AWAY_LIMIT);
    tellOfCut(seat);
}

/// No faster than of going away: a game that comes back in a loop would flood the opponent. A cut that
/// lasts is told later, when the pace allows.
void Table::tellOfCut(Seat& seat) {
    if (seat.link || seat.isCutOffTold || !m_context.paces.of(seat.id()).goingAway.take(now())) return;
    seat.isCutOffTold = true;
    const int seconds = secondsUntil(*seat.awayUntil, now());
    opponentOf(seat)->send(messages::notice(Notice::OpponentCutOff, std::to_string(seconds)));
}

void Table::synchronise(Seat& seat, Link& link) {
    const bool isBack = !seat.link;
    seat.link = &link;
    if (isBack) seat.awayUntil.reset();

    if (m_game) {
        sendSnapshot(seat);
        if (!isBack) return;
        m_game->request.reset();
        exchangePresence(seat);
    } else if (seat.status == STATUS_PLAYER_OVER) {
        seat.send(answer(CLIENT_MSG_SYNCHRODATA, NO_RUNNING_GAME));
    } else {
        // A snapshot always starts the board, so before a game the seats are sent instead.
        seat.send(messages::comeIn(*this, seat, m_context.site));
        resumeTimeSetting(seat);
        startIfReady();
    }
}

void Table::setInBackground(Seat& seat, bool inBackground) {
    if (!m_game) return seat.send(messages::absence(*this, seat.id(), COUNTDOWN_STOPPED));
    // The opponent hears only of a change, and of going away no faster than a person does it: a flood
    // would cut the opponent off.
    const bool isAway = seat.awayUntil.has_value();
    if (inBackground == isAway || (inBackground && !m_context.paces.of(seat.id()).goingAway.take(now()))) {
        return seat.send(messages::absence(
            *this, seat.id(), isAway ? secondsUntil(*seat.awayUntil, now()) : COUNTDOWN_STOPPED));
    }
    if (inBackground) {
        markAway(seat, AWAY_LIMIT);
    } else {
        seat.awayUntil.reset();
    }
    broadcast(messages::absence(*this, seat.id(),
                                inBackground ? secondsUntil(*seat.awayUntil, now()) : COUNTDOWN_STOPPED));
}

bool Table::isOverdue(const Seat& seat) const {
    return seat.awayUntil && now() >= *seat.awayUntil;
}

/// A second way of being away does not start the countdown again.
void Table::markAway(Seat& seat, Seconds limit) {
    if (!seat.awayUntil) seat.awayUntil = now() + limit;
}

void Table::sendSnapshot(Seat& seat) {
    seat.boardSince = m_game->referee.movesMade();
    seat.send(messages::snapshot(*this, seat, m_context.site, now()));
}

void Table::exchangePresence(Seat& returner) const {
    const Seat& opponent = *opponentOf(returner);
    if (std::exchange(returner.isCutOffTold, false)) opponent.send(messages::notice(Notice::OpponentBack));
    if (!opponent.awayUntil) return;
    const int seconds = secondsUntil(*opponent.awayUntil, now());
    returner.send(opponent.link ? messages::absence(*this, opponent.id(), seconds)
                                : messages::notice(Notice::OpponentStillCutOff, std::to_string(seconds)));
}

}  // namespace xq::server
