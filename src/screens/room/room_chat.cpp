/*
 * Shows chat lines from both sides through `say`, which adds a bubble, a sound and a log entry,
 * and sends the player's own lines on to the room.
 */
#include "core/native_event.h"
#include "core/sound_manager.h"
#include "online/room/chat_message.h"
#include "screens/room/room.h"

namespace xq {
namespace {

constexpr auto CHAT_PAUSE = 3s;

}  // namespace

void Room::chat_action() {
    if (repeat_guard(CHAT_PAUSE)) return notify("亲，请喝口水休息一会再说吧。");
    m_dialogs->showChat();
}

void Room::updateChatButton() {
    m_room_menu_chat_btn.setEnable(!isComputerGame() && m_up_view.isTaken());
}

void Room::showDownChat(std::string_view message) {
    // Tested again here, since the opponent may leave while the chat dialog is open.
    if (isComputerGame() || !m_up_view.isTaken()) return;
    say(m_downUser, ChatMessageAnim::PLAYER, message);
    processer<RoomChatProc>().doRequest(*this, message);
}

void Room::showUpChat(int /*msgType*/, std::string_view message) {
    // `m_upUser` outlasts the opponent's leaving, so a late line still has its name and voice.
    if (m_upUser && !message.empty()) say(*m_upUser, ChatMessageAnim::OPPONENT, message);
}

void Room::say(const User& speaker, ChatMessageAnim::Speaker bubble, std::string_view message) {
    m_bubbles->play(bubble, message);
    SoundManager::getInstance().play_chat(speaker.getSex(), message);
    m_dialogs->addChatLog(speaker.getName(), message);
}

}  // namespace xq
