#pragma once

#include <array>

#include "screens/choice_screen.h"

namespace xq {

class ScrollButton;

/// The choice of the computer's level. Each win opens the next one, and an unfinished game is offered first.
class Console : public ChoiceScreen {
public:
    Console();

    bool load() override;
    void resume() override;

private:
    static const Column COLUMN;
    static Layout console_view();

    void addLevelButton(int level);
    void unlockLevels();
    void entryConsoleGame(int level);
    /// A new game at `level`, or the saved one.
    static void play(int level, bool resume);

    void choiceOldGame();
    void entryOldGame();
    void cancelOldGame();

    std::array<ScrollButton*, AI_MAX_LEVEL + 1> m_btn{};
    bool m_isChoiceOldGame = false;  ///< the saved game is being entered
};

}  // namespace xq
