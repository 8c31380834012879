#include <utility>

#include "board/board.h"
#include "screens/room/room.h"

namespace xq {
namespace {

/// Whether the key is an arrow that leaves the cursor on the board.
bool movesCursor(const Board& board, KeyAction key) {
    return (key == UP_KEY && !board.isInTop()) || (key == DOWN_KEY && !board.isInBottom()) ||
           (key == LEFT_KEY && !board.isInLeft()) || (key == RIGHT_KEY && !board.isInRight());
}

bool endsTap(const TouchEvent& touch) {
    return touch.action == kFingerUp && touch.isOverPressed();
}

}  // namespace

void Room::fillFocusList() {
    addToTable(m_up_view.icon(), {this, &Room::showUpUserInfo});
    addToTable(m_down_view.icon(), {this, &Room::showDownUserInfo});
    m_up_view.icon().setEventTouch({this, &Room::showUpUserInfoTouch});
    m_down_view.icon().setEventTouch({this, &Room::showDownUserInfoTouch});

    addButton(m_down_user_start_btn, {this, &Room::start_action});
    addButton(m_scene->get<Button>("room_menu_leave"), {this, &Room::back_action});
    addButton(m_scene->get<Button>("room_menu_setting"), {this, &Room::setting});
    addButton(m_room_menu_chat_btn, {this, &Room::chat_action});
    addButton(m_requests.undo(), {this, &Room::undo});
    addButton(m_requests.draw(), {this, &Room::draw});
    addButton(m_requests.surrender(), {this, &Room::surrender});
}

void Room::insertCursor(DrawingBase& cursor) {
    insertIntoTable(SLOT_CURSOR, cursor, {this, [this] { m_board->onKeyDown(OK_KEY); }});
}

/// What happens at the table moves the focus at any time, but a dialog that shows keeps the pointer.
void Room::focusSlot(Slot slot) {
    m_slotBeforeLeaving.reset();
    setCurrentIndex(slot);
    if (!hasOpenedDialog()) changeFocus();
}

bool Room::takeKey(KeyAction key) {
    if (getCurrentIndex() != SLOT_CURSOR || !isUsable(SLOT_CURSOR) || !movesCursor(*m_board, key))
        return false;
    m_board->onKeyDown(key);
    changeFocus();
    return true;
}

void Room::onOk() {
    // The start button answers even while it is hidden.
    if (getCurrentIndex() == SLOT_START || isUsable(getCurrentIndex())) KeyFocusList::onOk();
}

/// The pointer comes back on a control that OK acts on, for a remote has no other way to find one.
void Room::onDialogClosed() {
    if (hasOpenedDialog()) return;
    // A player who stays after all goes on where the wish to leave came from, unless the table moved it.
    if (m_slotBeforeLeaving) setCurrentIndex(*std::exchange(m_slotBeforeLeaving, std::nullopt));
    if (isUsable(getCurrentIndex())) return changeFocus();
    moveFocus(1);
}

void Room::showUpUserInfoTouch(const TouchEvent& touch) {
    if (endsTap(touch)) showUpUserInfo();
}

void Room::showDownUserInfoTouch(const TouchEvent& touch) {
    if (endsTap(touch)) showDownUserInfo();
}

void Room::showUpUserInfo() {
    focusSlot(SLOT_UP_ICON);
    m_dialogs->showUpCard(getUpUser());
}

void Room::showDownUserInfo() {
    focusSlot(SLOT_DOWN_ICON);
    m_dialogs->showDownCard(m_downUser);
}

void Room::setting() {
    m_dialogs->showSettings();
}

}  // namespace xq
