#include "board/board.h"
#include "online/room/request_messages.h"
#include "online/user_info.h"
#include "screens/room/room.h"

namespace xq {

void Room::undo() {
    // Online the button is about to turn grey. Against the computer the chat button is grey, and the pointer
    // stays for a further take-back.
    focusSlot(isComputerGame() ? SLOT_UNDO : SLOT_CHAT);
    if (isComputerGame()) {
        m_board->consoleUndoMove();
        // Back at the start there is nothing more to take back, and the next thing to do is a move.
        if (!m_requests.undo().isEnabled()) focusCursor();
        return;
    }
    processer<RoomUndoProc>().doRequest(*this);
    m_requests.setEnableUndo(false);
}

void Room::undoResponse() {
    if (!m_upUser) return;
    m_dialogs->askToAgree(m_upUser->getName() + "请求悔棋，您是否同意？", {this, &Room::agreeUndo},
                          {this, &Room::refuseUndo});
}

void Room::agreeUndo() {
    processer<RoomUndoProc>().doRequest(*this, Reply::Agree);
}

void Room::refuseUndo() {
    processer<RoomUndoProc>().doRequest(*this, Reply::Refuse);
}

void Room::draw() {
    m_dialogs->askToConfirm("您是否要求和？", {this, &Room::draw_sure});
}

void Room::draw_sure() {
    focusSlot(SLOT_CHAT);
    m_requests.setEnableDraw(false);
    if (isComputerGame()) {
        m_board->drawRequest();
    } else if (UserInfo::getInstance().getGameType() <= GAME_TYPE_TWENTY) {
        processer<RoomDrawProc>().doRequest(*this);
    }
}

void Room::responseDraw() {
    if (!m_upUser) return;
    m_dialogs->askToAgree(m_upUser->getName() + "请求和棋，您是否同意？", {this, &Room::agreeDraw},
                          {this, &Room::refuseDraw});
}

void Room::agreeDraw() {
    processer<RoomDrawProc>().doRequest(*this, Reply::Agree);
}

void Room::refuseDraw() {
    processer<RoomDrawProc>().doRequest(*this, Reply::Refuse);
}

void Room::surrender() {
    m_dialogs->askToConfirm("您是否要认输？", {this, &Room::surrender_sure});
}

void Room::surrender_sure() {
    if (isComputerGame()) {
        console_gameover(flagOf(opposite(ownSide())), ENDTYPE_SURRENDER);
    } else {
        processer<RoomSurrenderProc>().doRequest(*this);
    }
}

}  // namespace xq
