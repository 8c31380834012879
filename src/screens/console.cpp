/*
 * Offers the computer's levels in a scrolling box and starts a game at the chosen one. `load`
 * makes the buttons once, while each `resume` opens the levels reached by then and asks about a
 * saved game. A tap passes the checks in `entryConsoleGame`, and both a new and a resumed game end
 * in `play`, which stores the settings before it enters the room.
 */
#include "screens/console.h"

#include <algorithm>

#include <fmt/core.h>

#include "board/saved_game.h"
#include "core/game_cache_data.h"
#include "online/user_info.h"
#include "screens/scroll_button.h"

namespace xq {
namespace {

// The tray, the scroll view and the tips of the buttons all take their place from this box, and
// the column on the right takes its top and height.
constexpr Rect LEVEL_BOX{112, 171, 1380, 760};
constexpr double LEVEL_SPACE = 80;

/// Two levels to a row, in the box's coordinates.
Point placeOf(int level) {
    // Taking the column off the level gives both levels of a row the same height. Levels 2 and 3
    // both get 80 x 2 + 60 = 220, one row of 160 below levels 0 and 1 at 60.
    const int column = level % 2;
    return {CONSOLE_LEVEL_LEFT + (column == 0 ? 95.0 : 755.0), LEVEL_SPACE * (level - column) + 60};
}

}  // namespace

const Console::Column Console::COLUMN{.back = "console_back_btn",
                                      .icon = "console_user_icon",
                                      .name = "console_user_name",
                                      .score = "console_user_money",
                                      .help = "console_help_btn",
                                      .feedback = "console_feedback_btn"};

Layout Console::console_view() {
    using namespace layout;
    const auto [x, y, width, height] = LEVEL_BOX;
    // clang-format off
    return view("console_view", {
        image("console_view_bg", "drawable/choice_bg.png").size(1920, 1080),
        view("console_title_view", {
            image("console_title", "drawable/console_title.png").at(522, 56),
        }),
        image("console_content_bg", "drawable/tray_bg.png").at(x, y).size(width, height).grid(20),
        scrollViewEx("console_content_view").at(x, y).size(width, height),
        image("console_zavik", "drawable/zavik.png").at(112, 945),
        COLUMN.layout("console_bottom_view", y, height),
    });
    // clang-format on
}

Console::Console() : ChoiceScreen(COLUMN) {}

bool Console::load() {
    State::load();
    build(console_view());
    // The levels come before the column, whose three buttons are to end the focus list. `resume`
    // relies on `m_btn` being full by then.
    for (int level = 0; level <= AI_MAX_LEVEL; ++level) addLevelButton(level);
    loadColumn();
    return true;
}

void Console::addLevelButton(int level) {
    auto button = makeOwned<ScrollButton>(level, false);
    button->setName(fmt::format("console_level_{}", level));
    button->setPos(placeOf(level));
    button->setTipOffset(LEVEL_BOX.origin());
    addButton(*button, {this, [this, level] { entryConsoleGame(level); }});
    // The scroll view owns the button from here on. `m_btn` only points to it.
    m_btn.at(level) = &get("console_content_view").attachChild(std::move(button));
}

void Console::resume() {
    ChoiceScreen::resume();
    m_isChoiceOldGame = false;
    unlockLevels();
    choiceOldGame();
}

void Console::unlockLevels() {
    const int stored = GameCacheData::getInstance().getInt(GameCacheData::CONSOLE_MAX_LEVEL);
    // The stored number becomes an index into `m_btn`, so it is held to the levels that exist.
    // Even a negative one leaves level 0 open.
    const int maxLevel = std::clamp(stored, 0, AI_MAX_LEVEL);
    for (int level = 0; level <= maxLevel; ++level) m_btn.at(level)->setLocked(true);
}

void Console::entryConsoleGame(int level) {
    // This screen can still be touched while the room loads. Without the check, a tap on a level
    // could start a second game on top of the saved one.
    if (m_isChoiceOldGame) return;
    if (!m_btn.at(level)->isUnLocked()) {
        choiceBox().show(ChioceDialog::MODE_OK, "请您先攻克上一关卡，此关卡将自动解锁！！！");
    } else if (SavedGame::exists()) {
        // A new game would be saved over the one put off: only the player's answer may drop that one.
        choiceOldGame();
    } else {
        play(level, false);
    }
}

void Console::play(int level, bool resume) {
    UserInfo& user = UserInfo::getInstance();
    user.setAILevel(level);
    user.setOldGame(resume);
    enterRoom(GAME_TYPE_COMPUTER);
}

void Console::choiceOldGame() {
    if (!SavedGame::exists()) return;
    // BACK puts the question off: the game stays saved, and is offered again on the next visit.
    choiceBox().show(ChioceDialog::MODE_SURE, "有未完成棋局，是否继续?", {this, &Console::entryOldGame},
                     {this, &Console::cancelOldGame}, ChioceDialog::Back::Closes);
}

void Console::entryOldGame() {
    // Set before `play`, so that level buttons are dead from the moment the room is being entered.
    // `resume` clears it on return.
    m_isChoiceOldGame = true;
    play(SavedGame::level(), true);
}

void Console::cancelOldGame() {
    // Starts nothing by itself: the player picks a level next.
    SavedGame::discard();
}

}  // namespace xq
