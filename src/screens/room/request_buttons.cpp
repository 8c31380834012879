#include "screens/room/request_buttons.h"

#include <utility>

namespace xq {
namespace {

/// Seconds of play before an online game may be given up.
constexpr int SURRENDER_AFTER = 180;

}  // namespace

RequestButtons::RequestButtons(const Scene& scene)
    : m_room_menu_undo_btn(scene.get<Button>("room_menu_undo")),
      m_room_menu_draw_btn(scene.get<Button>("room_menu_draw")),
      m_room_menu_surrender_btn(scene.get<Button>("room_menu_surrender")) {
    onStatus(STATUS_TABLE_EMPTY, FLAG_NONE, false, false);
}

void RequestButtons::onGameStart() {
    m_first_move = false;
    setEnableUndo(false);
}

void RequestButtons::onStatus(TableStatus status, SideFlag ownSide, bool againstComputer, bool ownMoveMade) {
    const bool running = isRunning(status);
    setEnableDraw(running);
    setEnableSurrender(running);
    if (!running) return setEnableUndo(false);
    if (againstComputer) {
        // The history says it all: a take-back or a resumed game leaves no turn to count from.
        setEnableUndo(ownMoveMade);
        surrender().setEnable(true);
        return;
    }

    // With black to move there is a move to take back, whatever has been seen of the game; but take-backs
    // may have left none of the player's own.
    const bool isEnableUndo = std::exchange(m_first_move, true) || status == STATUS_TABLE_ACTIVE_BLACK;
    setEnableUndo(isEnableUndo && ownMoveMade && status != statusToMove(ownSide));
}

void RequestButtons::onTimeUsed(int seconds) {
    surrender().setEnable(m_enableSurrender && seconds > SURRENDER_AFTER);
}

void RequestButtons::setEnableSurrender(bool enable) {
    m_enableSurrender = enable;
    if (!enable) surrender().setEnable(false);
}

}  // namespace xq
