#include "online/room/room_socket.h"
#include "screens/room/room.h"

namespace xq {
namespace {

constexpr Millis HEARTBEAT_PERIOD = 25s;
/// After so many heartbeats without a word from the server, the connection counts as broken.
constexpr int UNANSWERED_BEATS = 3;

void spendSecond(User& player) {
    player.timeout1__();
    player.timeout2__();
    player.timeout3__();
}

}  // namespace

void Room::startTimeout() {
    stopTimeout();
    if (m_gametype > GAME_TYPE_TWENTY) return;
    m_up_view.setTimeFrameVisible(true);
    m_down_view.setTimeFrameVisible(true);
    showClocks();
    m_timeoutAnim.every(1s, {this, &Room::timeoutRun});
}

void Room::stopTimeout() {
    m_timeoutAnim.stop();
    m_dialogs->dismissLoading();
    m_up_view.setTimeFrameVisible(false);
    m_down_view.setTimeFrameVisible(false);
}

/// The clocks only show the time; it is the server that calls a game lost.
void Room::timeoutRun() {
    if (isToMove(m_downUser)) spendSecond(m_downUser);
    if (m_upUser && isToMove(*m_upUser)) spendSecond(*m_upUser);
    showClocks();
}

void Room::showClocks() {
    if (!m_upUser) return;
    m_up_view.showClocks(*m_upUser);
    m_down_view.showClocks(m_downUser);
    m_requests.onTimeUsed(2 * m_timeControl.gameTime - m_upUser->getGameTimeLeft() -
                          m_downUser.getGameTimeLeft());
}

void Room::startHeartBeat() {
    m_heartBeatAnim.every(HEARTBEAT_PERIOD, {this, &Room::sentHeartBeat});
}

void Room::sentHeartBeat() {
    // A server that has stopped without closing says nothing more, and only this notices it.
    if (m_unansweredBeats == UNANSWERED_BEATS) return onSilentServer();
    ++m_unansweredBeats;
    sendHeartBeat(*this);
}

}  // namespace xq
