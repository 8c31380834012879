#include "server/room_messages.h"
#include "server/table.h"

// Red proposes a time control and black accepts or refuses it.
namespace xq::server {

void Table::beginTimeSetting() {
    m_timeSetting = TimeSetting{now() + TIME_SETTING_LIMIT};
    broadcast(messages::timeSetter(seatOf(SIDE_RED)->id()));
}

void Table::proposeTime(Seat& seat, TimeControl control) {
    if (!m_timeSetting || m_timeSetting->proposal || seat.side != SIDE_RED) return;
    // The message has no error code, so the setter is asked again, with no more time.
    if (!control.isPermitted()) return seat.send(messages::timeSetter(seat.id()));
    // The first proposal starts the one limit of the pair: a refusal at once would otherwise keep both
    // at the table for ever.
    if (!m_timeSetting->isProposed) m_timeSetting->deadline = now() + TIME_SETTING_LIMIT;
    m_timeSetting->isProposed = true;
    m_timeSetting->proposal = control;
    opponentOf(seat)->send(messages::timeProposal(control));
}

void Table::answerTime(Seat& seat, bool accepted) {
    if (!m_timeSetting || !m_timeSetting->proposal || seat.side != SIDE_BLACK) return;
    if (!accepted) {
        m_timeSetting->proposal.reset();
        return broadcast(messages::timeSetter(seatOf(SIDE_RED)->id()));
    }
    m_timeSetting->accepted = true;
    startIfReady();
}

void Table::resumeTimeSetting(const Seat& seat) const {
    if (!m_timeSetting || m_timeSetting->accepted) return;
    if (!m_timeSetting->proposal) {
        seat.send(messages::timeSetter(seatOf(SIDE_RED)->id()));
    } else if (seat.side == SIDE_BLACK) {
        seat.send(messages::timeProposal(*m_timeSetting->proposal));
    }
}

bool Table::isHoldingUpTimeSetting(const Seat& seat) const {
    if (!m_timeSetting || m_timeSetting->accepted || now() < m_timeSetting->deadline) return false;
    // Once there is a proposal, whoever has not accepted it holds the pair up.
    return seat.side == (m_timeSetting->isProposed ? SIDE_BLACK : SIDE_RED);
}

}  // namespace xq::server
