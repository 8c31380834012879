/*
 * Takes the player out of the room, or from the game against the computer to an online match.
 * Online, the wish to leave goes through a confirmation to `exitRoom`, which logs out, resets the
 * session in `UserInfo`, stops the clocks and pops the state. `toOnline` winds up the local game
 * first and then hands over to `matchRoom`.
 */
#include "board/board.h"
#include "core/state_machine.h"
#include "online/room/seating_messages.h"
#include "online/user_info.h"
#include "screens/room/room.h"
#include "screens/room/room_farewell.h"

namespace xq {

void Room::back_action() {
    const int from = getCurrentIndex();
    focusSlot(SLOT_LEAVE);
    if (!m_dialogs->dissmissDialogs()) return;
    // Stored only after `focusSlot`, which clears it. `onDialogClosed` uses it up to put the focus
    // back.
    m_slotBeforeLeaving = from;
    if (isComputerGame()) {
        m_dialogs->onConsoleBack();
    } else {
        onLineBack();
    }
}

void Room::onLineBack() {
    const bool playing = m_downUser.getStatus() == STATUS_PLAYER_ACTIVE;
    // BACK again, as on the board, means the player stays.
    m_dialogs->askToConfirm(playing ? "中途离开游戏将损失本局积分，您确定要退出游戏?" : "您确定离开吗？",
                            {this, &Room::exitRoom}, ChioceDialog::Back::Closes);
}

void Room::toOnline() {
    cancelEnding();
    m_board->stopThink();
    m_board->console_save();
    m_board->dismissChess();
    setPlayersStatus(STATUS_PLAYER_OVER);
    // Has to come before `userLeave`, which ignores a uid from neither seat while the table is
    // running.
    setStatus(STATUS_TABLE_OVER);

    UserInfo& user = UserInfo::getInstance();
    if (!user.isLogin()) {
        return m_dialogs->tell("亲，请您移驾游戏大厅登录，再进行网络游戏...", {this, &Room::exitRoom});
    }
    userLeave(COMPUTER_UID);
    setGameType(GAME_TYPE_UNKNOW);
    user.setGameType(GAME_TYPE_UNKNOW);
    matchRoom();
}

void Room::exitRoom() {
    if (isComputerGame()) {
        m_board->stopThink();
    } else if (isOnlineTable() && m_downUser.getStatus() >= STATUS_PLAYER_LOGIN) {
        const bool playing = m_downUser.getStatus() == STATUS_PLAYER_ACTIVE;
        // Goes out while the room still holds the socket, which the farewell may take over next.
        processer<RoomLogoutProc>().doRequest(*this);
        // The game that this ends comes back with the player's new score, which the screens outside show.
        if (playing) RoomFarewell::hear(std::move(m_roomSocket), m_tid);
    }

    UserInfo& user = UserInfo::getInstance();
    // A tid left here would make the next `onConnected` ask for a relogin instead of a login.
    user.setTid(0);
    user.setSvid(0);
    user.setGameType(GAME_TYPE_UNKNOW);
    user.setStatus(STATUS_PLAYER_LOGOUT);

    stopTimeout();
    stopHeartBeat();
    m_wallClock->stopTime();
    StateMachine::getInstance().popState();
}

}  // namespace xq
