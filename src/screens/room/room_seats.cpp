#include "base/host_names.h"
#include "base/json.h"
#include "board/board.h"
#include "core/host_call.h"
#include "online/room/seating_messages.h"
#include "online/user_info.h"
#include "screens/room/room.h"

namespace xq {
namespace {

/// Whether the history holds a move of the local player's, which the board could take back.
bool hasOwnMove(const Board* board) {
    if (!board || !board->isRunning()) return false;
    const std::size_t made = board->game().to_mvList().size();
    return made > 1 || (made == 1 && !board->game().isLocalTurn());
}

}  // namespace

void Room::downComeIn(const User& player) {
    m_down_view.seat(player);
    if (isComputerGame()) return;
    // To sit down at an online table is to be ready.
    if (isOnlineTable() && player.getStartVisible()) processer<RoomStartProc>().doRequest(*this);
    m_down_view.setReady(player.getReadyVisible());
}

void Room::upComeIn(User opponent) {
    m_upUser = std::move(opponent);
    m_up_view.seat(*m_upUser);
    m_up_view.setReady(m_upUser->getReadyVisible());
    updateChatButton();
}

void Room::userLeave(int uid) {
    const bool isPlayer = uid == m_downUser.getUid();
    const bool isOpponent = m_upUser && uid == m_upUser->getUid();
    // A stranger's leaving must not stop the clocks of a game that goes on.
    if (!isPlayer && !isOpponent && isRunning(m_t_statuss)) return;

    stopTimeout();
    m_dialogs->game_close_dismiss_dialogs();
    if (isPlayer) {
        UserInfo::getInstance().setTid(0);
        UserInfo::getInstance().setSvid(0);
        m_roomSocket->close();
        stopHeartBeat();  // a silence that the room chose is no lost connection
    }
    if (isPlayer || (isOpponent && !m_showAccount)) setStartReadyVisible();
    if (isPlayer || isOpponent) m_up_view.vacate();
    updateChatButton();
    // Where OK acts: a ready player's start button is hidden, and would only ask to be ready again.
    focusSlot(m_down_user_start_btn.getVisible() ? SLOT_START : SLOT_LEAVE);
}

void Room::setStartReadyVisible() {
    m_down_view.setReady(m_downUser.getReadyVisible());
    setStartVisible(m_downUser.getStartVisible());
    // It is what a player without a game is there to press.
    if (m_downUser.getStartVisible()) focusSlot(SLOT_START);
    if (m_upUser) m_up_view.setReady(m_upUser->getReadyVisible());
}

void Room::setStartVisible(bool visible) {
    m_down_user_start_btn.setVisible(visible);
    m_board->cursor().setVisible(!visible);
}

void Room::setStatus(TableStatus status) {
    m_t_statuss = status;
    m_up_view.setTurn(m_upUser && isToMove(*m_upUser));
    m_down_view.setTurn(isToMove(m_downUser));
    // A board rebuilt by the server may lack moves that the server can still take back.
    const bool ownMoveMade = hasOwnMove(m_board) || (!isComputerGame() && !m_wholeHistory);
    m_requests.onStatus(status, m_downUser.getFlag(), isComputerGame(), ownMoveMade);
}

bool Room::isToMove(const User& player) const {
    return isRunning(m_t_statuss) && m_t_statuss == statusToMove(player.getFlag());
}

void Room::setPlayersStatus(PlayerStatus status) {
    m_downUser.setStatus(status);
    if (m_upUser) m_upUser->setStatus(status);
}

Side Room::ownSide() const {
    return m_downUser.getFlag() == FLAG_RED ? SIDE_RED : SIDE_BLACK;
}

/// Each seat shows what its player has taken.
void Room::setDieChess(const CapturedCounts& counts) {
    m_up_view.setDieChess(counts, ownSide());
    m_down_view.setDieChess(counts, opposite(ownSide()));
}

void Room::clearDiechess() {
    m_up_view.clearDiechess();
    m_down_view.clearDiechess();
}

/// The picture may be the local player's, asked for at the login, or that of an opponent who is gone.
void Room::downLoadImage() {
    const auto name = json::decode_node(HostCall(kDownLoadImage).takeAnswer())[kImageName].toString();
    const auto offerTo = [&](User& player, SeatPanel& panel) {
        if (player.takeDownloadedIcon(name) && panel.isTaken()) panel.seat(player);
    };
    offerTo(m_downUser, m_down_view);
    if (m_upUser) offerTo(*m_upUser, m_up_view);
}

}  // namespace xq
