#pragma once

#include "base/game_config.h"
#include "ui/button.h"
#include "ui/scene.h"

namespace xq {

/// The menu's undo, draw and surrender buttons, and the rules for when each may be pressed.
class RequestButtons {
public:
    /// All three start disabled.
    explicit RequestButtons(const Scene& scene);

    Button& undo() const { return m_room_menu_undo_btn; }
    Button& draw() const { return m_room_menu_draw_btn; }
    Button& surrender() const { return m_room_menu_surrender_btn; }

    void onGameStart();
    /// Online, only the move just made can be taken back, and surrender has to wait for `onTimeUsed`.
    /// Against the computer, any move of the player's can. `ownMoveMade` tells whether there is one.
    void onStatus(TableStatus status, SideFlag ownSide, bool againstComputer, bool ownMoveMade);
    /// The game time that the two players have used between them.
    void onTimeUsed(int seconds);

    /// What these give holds until the next status.
    void setEnableUndo(bool enable) { undo().setEnable(enable); }
    void setEnableDraw(bool enable) { draw().setEnable(enable); }
    void setEnableSurrender(bool enable);

private:
    Button& m_room_menu_undo_btn;
    Button& m_room_menu_draw_btn;
    Button& m_room_menu_surrender_btn;
    bool m_first_move = false;  ///< the turn has changed since the game began
    bool m_enableSurrender = false;
};

}  // namespace xq
