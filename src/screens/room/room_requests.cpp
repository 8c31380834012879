#include "board/board.h"
#include "online/room/request_messages.h"
#include "online/user_info.h"
#include "screens/room/room.h"

namespace xq {

/// Puts the opponent's request to the player, and sends the reply as a `Proc`.
template <class Proc>
void Room::askForOpponent(std::string_view question) {
    if (!m_upUser) return;
    const auto reply = [this](Reply isOK) {
        return Callback<void()>{this, [this, isOK] { processer<Proc>().doRequest(*this, isOK); }};
    };
    m_dialogs->askToAgree(m_upUser->getName().append(question), reply(Reply::Agree), reply(Reply::Refuse));
}

void Room::undo() {
    // The button is about to turn grey.
    focusSlot(SLOT_CHAT);
    if (isComputerGame()) return m_board->consoleUndoMove();
    processer<RoomUndoProc>().doRequest(*this);
    m_requests.setEnableUndo(false);
}

void Room::undoResponse() {
    askForOpponent<RoomUndoProc>("请求悔棋，您是否同意？");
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
    askForOpponent<RoomDrawProc>("请求和棋，您是否同意？");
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
