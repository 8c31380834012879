#pragma once

#include "base/game_config.h"
#include "dialogs/dialog_room.h"
#include "ui/dialog.h"

namespace xq {

/// The result of a game and both players' scores. Closing it clears the local player's score change.
class AccountDialog : public Dialog {
public:
    explicit AccountDialog(DialogRoom& room);

    /// `winner` is `FLAG_NONE` for a draw. Without an opponent in the room nothing happens.
    void show(SideFlag winner);

    /// Closes, and has the room offer its start button as the players' states say.
    void onCancel();
    void reStart();

private:
    void onBack() override { onCancel(); }
    void onDismiss() override;
    void showPlayer(std::string_view prefix, const User& player);

    DialogRoom& m_room;
};

}  // namespace xq
