#include <algorithm>

#include "board/board.h"
#include "board/saved_game.h"
#include "core/game_cache_data.h"
#include "online/hall/hall_messages.h"
#include "online/user_info.h"
#include "screens/room/room.h"

namespace xq {
namespace {

int chosenLevel() {
    return std::clamp(UserInfo::getInstance().getAILevel(), 0, AI_MAX_LEVEL);
}

User makeComputer(int level) {
    const std::string name(User::AI_NAME.at(level));
    User computer;
    computer.setUid(COMPUTER_UID);
    computer.setName(name);
    computer.setTitle(name);
    computer.setStatus(STATUS_PLAYER_OVER);
    computer.setFlag(FLAG_BLACK);
    return computer;
}

void unlock(int level) {
    GameCacheData& settings = GameCacheData::getInstance();
    if (level <= AI_MAX_LEVEL && level > settings.getInt(GameCacheData::CONSOLE_MAX_LEVEL)) {
        settings.saveInt(GameCacheData::CONSOLE_MAX_LEVEL, level);
    }
}

}  // namespace

void Room::console_game() {
    // The computer needs no hall: a login that is still under way goes on unseen.
    processer<HallLoginProc>().stopWaiting();
    m_gametype = GAME_TYPE_COMPUTER;
    m_tid = CONSOLE_GAME_TID;
    setStatus(STATUS_TABLE_WAIT_FOR_START);

    UserInfo& user = UserInfo::getInstance();
    user.setTid(CONSOLE_GAME_TID);
    user.setStatus(STATUS_PLAYER_OVER);
    user.setFlag(FLAG_RED);
    downComeIn(user);
    upComeIn(makeComputer(chosenLevel()));
    console_start();
}

void Room::console_start() {
    setPlayersStatus(STATUS_PLAYER_ACTIVE);
    setStatus(STATUS_TABLE_ACTIVE_RED);
    setStartReadyVisible();
    m_room_menu_chat_btn.setEnable(false);
    m_board->setLevel(chosenLevel());
    startGame();
}

/// Online, the server says whose turn it is.
void Room::turnStatus(bool isDown) {
    if (isComputerGame() && isRunning(m_t_statuss)) passTurn(isDown);
}

void Room::console_gameover(SideFlag winner, EndType endType) {
    if (!isComputerGame()) return;
    setPlayersStatus(STATUS_PLAYER_OVER);
    setStatus(STATUS_TABLE_OVER);
    gameClose(winner, endType);
    // The board has saved the game move by move; one that has ended is not to be offered.
    SavedGame::discard();
    if (winner == m_downUser.getFlag()) unlock(chosenLevel() + 1);
}

}  // namespace xq
