/*
 * Lays out and fills the column that the screens derived from `ChoiceScreen` share. The names in
 * `Column` join the two steps: `layout` gives them to the nodes and `loadColumn` finds the nodes
 * by them, so a screen must build its view before it loads the column. From then on `back_action`
 * leads back to the screen before, and `enterRoom` leads on to the game.
 */
#include "screens/choice_screen.h"

#include <fmt/core.h>

#include "core/sound_manager.h"
#include "online/user_info.h"
#include "ui/text.h"

namespace xq {

Layout ChoiceScreen::Column::layout(std::string_view viewName, double top, double height) const {
    using namespace layout;
    // Help and feedback hang from the bottom edge, the rest from the top. With the console's top
    // of 171 and height of 760 the bottom is 931, so help sits at 671, clear of the score, which
    // ends at 539.
    const double bottom = top + height;
    // clang-format off
    return view(viewName, {
        button(back, "drawable/online_back.png").at(1553, 70),
        image("player_panel_bg", "drawable/tray_bg.png").at(1524, top).size(300, height).grid(20),
        image("player_icon_bg", "drawable/user_head_bg.png").at(1574, top + 40).size(200, 200).grid(32),
        image(icon, User::WOMAN_ICON).at(1582, top + 48).size(184, 184),
        text(name).at(1524, top + 258).size(300, 56).font(36).centered().color(kWhite),
        text(score).at(1524, top + 316).size(300, 52).font(34).centered().color(255, 222, 150),
        button(help, "drawable/online_help.png").at(1553, bottom - 260),
        button(feedback, "drawable/online_feedback.png").at(1553, bottom - 130),
    });
    // clang-format on
}

void ChoiceScreen::loadColumn() {
    const UserInfo& user = UserInfo::getInstance();
    get<Image>(m_column.icon).setFile(user.getIconFile());
    get<Text>(m_column.name).setText(user.getName());
    showScore();

    addButton(m_column.back, {this, &ChoiceScreen::back_action});
    addButton(m_column.help, {this, &ChoiceScreen::help_action});
    addButton(m_column.feedback, {this, &ChoiceScreen::feedback_action});
}

void ChoiceScreen::showScore() {
    get<Text>(m_column.score).setText(fmt::format("积分:{}", UserInfo::getInstance().getScore()));
}

void ChoiceScreen::resume() {
    MenuScreen::resume();
    SoundManager::getInstance().playGameBack();
}

void ChoiceScreen::enterRoom(GameType type) {
    // The type is stored first, because the push already builds the room.
    UserInfo::getInstance().setGameType(type);
    StateMachine::getInstance().pushState(States::Room);
}

void ChoiceScreen::back_action() {
    // The screen stays in sight, and so can be touched, until the room has loaded.
    if (isInFront()) StateMachine::getInstance().popState();
}

}  // namespace xq
