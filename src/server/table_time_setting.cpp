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
    m_timeSetting = TimeSetting{now() + TIME_SETTING_LIMIT, control};
    opponentOf(seat)->send(messages::timeProposal(control));
}

void Table::answerTime(Seat& seat, bool accepted) {
    if (!m_timeSetting || !m_timeSetting->proposal || seat.side != SIDE_BLACK) return;
    if (!accepted) return beginTimeSetting();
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
    return seat.side == (m_timeSetting->proposal ? SIDE_BLACK : SIDE_RED);
}

}  // namespace xq::server
