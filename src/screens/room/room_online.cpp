/*
 * Carries an online table from matching to a live connection and keeps it going. A match answer
 * opens the socket, the connected event picks login or relogin and starts the heartbeat, and
 * incoming packets go on to `receiveRoomPacket`. A failed or silent connection ends in a choice
 * between reconnecting and leaving. Notices about the opponent's absence open and close
 * `m_awayPanel`.
 */
#include "base/log.h"
#include "base/text.h"
#include "board/board.h"
#include "online/hall/hall_messages.h"
#include "online/room/game_messages.h"
#include "online/room/room_socket.h"
#include "online/room/seating_messages.h"
#include "online/user_info.h"
#include "screens/room/room.h"
#include "screens/room/room_home_scroll.h"

namespace xq {
namespace {

/// Every so many tries to reconnect, the player is told.
constexpr int TRIES_PER_NOTICE = 3;

}  // namespace

/// Only `console_game` makes this a game against the computer, whatever a server calls its table.
void Room::setGameType(GameType type) {
    if (type != GAME_TYPE_COMPUTER) m_gametype = type;
}

// Matching

void Room::matchRoom() {
    // There are three ways from here. A chosen type asks for that game's info; no type and tid 0
    // asks for a quick start; no type but a tid asks for game info with the type set to unknown.
    UserInfo& user = UserInfo::getInstance();
    m_down_user_start_btn.setVisible(false);
    m_dialogs->showMatch(user.getMatchTime());

    const bool typeChosen = user.getGameType() > GAME_TYPE_UNKNOW;
    if (!typeChosen && user.getTid() == 0) return processer<HallQuickStartProc>().doRequest();
    // Without a type, this asks for the player's unfinished game.
    if (!typeChosen) user.setGameType(GAME_TYPE_UNKNOW);
    processer<HallGameInfoProc>().doRequest();
}

// Sets the index without `changeFocus`, so the pointer does not move here. Showing the button also
// hides the board's cursor, as `setStartVisible` keeps just one of the two visible.
void Room::offerStart() {
    setStartVisible(true);
    setCurrentIndex(SLOT_START);
}

void Room::onMatchAnswer(int errorCode) {
    // An answer that comes after the match dialog has gone must not open a socket or bring up a
    // failure message.
    if (!m_dialogs->isMatching()) return log::debug("room: a match answer that nobody waits for");
    // The hall's answer has set the player's game type, which the next start goes by.
    UserInfo& user = UserInfo::getInstance();
    // With the unknown type, the next `matchRoom` counts no type as chosen.
    if (user.getGameType() == GAME_TYPE_COMPUTER) user.setGameType(GAME_TYPE_UNKNOW);

    if (errorCode == 0) {
        matchSuccess();
    } else {
        matchFail();
    }
}

void Room::matchSuccess() {
    m_dialogs->dismissMatch();
    openSocket();
}

void Room::matchFail() {
    m_board->cursor().setVisible(false);
    m_dialogs->dismissMatch();
    m_dialogs->tell("匹配失败,请您稍候再试!");
}

// The connection

void Room::openSocket() {
    // The address is read anew on each call, so a retry from the reconnect dialog uses what
    // `UserInfo` holds by then.
    const UserInfo& user = UserInfo::getInstance();
    m_roomSocket->open(user.getRoomDomain(), user.getRoomPort());
}

void Room::onSocketEvent(SocketEvent event, PacketId packetId) {
    switch (event) {
        case kSocketConnected: return onConnected();
        case kSocketReconnecting:
            // Tries 3, 6 and 9 bring the notice, those between stay silent. `onConnected` sets the
            // count back to 0.
            if (++m_tips % TRIES_PER_NOTICE == 0) notify("亲，您的网络有点不稳定哦！");
            return;
        case kSocketConnectFailed: return onConnectionLost();
        case kSocketRecvPacket: return onSocketRecvPacket(packetId);
        default: return;
    }
}

void Room::onSocketRecvPacket(PacketId packetId) {
    // Whatever the packet holds, it proves that the server is alive, so the count is reset before
    // the packet is handled.
    m_unansweredBeats = 0;
    receiveRoomPacket(*this, packetId);
}

// The heartbeat stops first, or it would go on counting unanswered beats while the dialog waits
// for the player. `onConnected` starts it again.
void Room::onConnectionLost() {
    stopHeartBeat();
    m_dialogs->askToReconnect({this, &Room::openSocket}, {this, &Room::exitRoom});
}

void Room::onSilentServer() {
    log::warning("room: the server has not answered for a while");
    m_roomSocket->close();
    onConnectionLost();
}

void Room::onConnected() {
    // A tid that is still set means the player already has a table to return to. `exitRoom` and
    // the player's own `userLeave` reset it to 0.
    if (UserInfo::getInstance().getTid() != 0) {
        processer<RoomReLoginProc>().doRequest(*this);
    } else {
        processer<RoomLoginProc>().doRequest(*this);
    }
    startHeartBeat();
    m_unansweredBeats = 0;
    m_tips = 0;
}

void Room::relogin(int errorCode) {
    // The opponent's return may have been missed. The server tells anew of one who is still away.
    m_awayPanel.close();
    if (errorCode == 0) {
        m_roomSocket->confirm();
        // Moves may have been made while the connection was down, so the board is fetched whole.
        synchroRequest();
    } else {
        loginFail(RoomLoginProc::failureText(errorCode));
    }
}

void Room::loginFail(std::string_view message) {
    m_dialogs->tell(message, {this, &Room::exitRoom});
}

// Absence

void Room::onHomePause() {
    processer<RoomHomeProc>().doRequest(*this, Presence::InBackground);
}

void Room::onHomeResume() {
    processer<RoomHomeProc>().doRequest(*this, Presence::InFront);
}

// A notice counts only if it is complete, names this table and is not about the local player. Then
// a time of 60 opens the panel for 60 seconds, while 0 or less closes it.
void Room::serverHomeEvent(const AbsenceNotice& notice) {
    const bool complete = notice.time != ERROR_NUMBER && notice.uid != ERROR_NUMBER;
    if (!complete || notice.tid != m_tid || notice.uid == m_downUser.getUid()) {
        log::debug("room: the absence of player {} from table {} is not the opponent's", notice.uid,
                   notice.tid);
    } else if (notice.time > 0) {
        m_awayPanel.play("对手暂时离开，请稍候...", notice.time);
    } else {
        m_awayPanel.close();
    }
}

void Room::tipsEvent(const ServerNotice& notice) {
    // This drops every notice without a text, even one that the opponent is back.
    if (!notice.msg) return;
    switch (notice.type) {
        case ServerNotice::OpponentDropped:
        case ServerNotice::OpponentStillAway: return tipsDrop(*notice.msg);
        case ServerNotice::OpponentBack: return m_awayPanel.close();
        default: return log::debug("room: a notice of type {}", toInt(notice.type));
    }
}

// The notice's text is the number of seconds to wait. If the panel is already open, `play` ignores
// the call, so a repeated notice does not restart the countdown.
void Room::tipsDrop(std::string_view time) {
    m_awayPanel.play("对手网络不佳，请稍候...", parseNumber(time));
}

}  // namespace xq
