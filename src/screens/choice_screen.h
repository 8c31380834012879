#pragma once

#include <string_view>

#include "base/game_config.h"
#include "dialogs/feedback_dialog.h"
#include "screens/menu_screen.h"
#include "ui/chioce_dialog.h"

namespace xq {

/// What the two screens between the hall and the room share: the column on their right, with the way back
/// above a panel of the player's head, name and score, help and feedback.
class ChoiceScreen : public MenuScreen {
public:
    void resume() override;

protected:
    /// The names of the column's nodes.
    struct Column {
        std::string_view back;
        std::string_view icon;
        std::string_view name;
        std::string_view score;
        std::string_view help;
        std::string_view feedback;

        /// The panel lines up with the choices beside it.
        Layout layout(std::string_view viewName, double top, double height) const;
    };

    explicit ChoiceScreen(const Column& column) : m_column(column) {}

    /// Shows the player, and ends the focus list with back, help and feedback.
    void loadColumn();
    void showScore();

    ChioceDialog& choiceBox() { return prepare(m_chioce_dialog); }
    static void enterRoom(GameType type);

    Owned<FeedbackDialog> m_feedback_dialog;

private:
    void onBack() override { back_action(); }
    void back_action();
    void feedback_action() { prepare(m_feedback_dialog).show(); }

    Column m_column;
    Owned<ChioceDialog> m_chioce_dialog;
};

}  // namespace xq
