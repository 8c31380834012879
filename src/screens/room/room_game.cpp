#include "board/board.h"
#include "board/effects.h"
#include "core/sound_manager.h"
#include "online/room/game_messages.h"
#include "online/room/synchro_message.h"
#include "online/user_info.h"
#include "screens/room/room.h"
#include "screens/room/room_home_scroll.h"

namespace xq {
namespace {

// Refusals that only the server gives.
constexpr MoveRefusal OUT_OF_STEP{-6};
constexpr MoveRefusal LONG_CHECK{-12};

bool isRepetition(MoveRefusal refusal) {
    return refusal == MoveRefusal::LongChase || refusal == LONG_CHECK;
}

/// Broken after the comma: the notice bubble is too narrow for one line, and would leave "棋！" alone.
std::string_view explain(MoveRefusal refusal) {
    if (refusal == MoveRefusal::LeavesKingInCheck) return "走法会导致自己被将军,\n请重新走棋!";
    return isRepetition(refusal) ? "走法长捉长将，\n请重新走棋！" : "走法不合规则，\n请重新走棋！";
}

bool isLastMove(const Board& board, const ChessMoveData& move) {
    const auto moves = board.game().to_mvList();
    return board.isRunning() && !moves.empty() && moves.back() == data2mv(move);
}

}  // namespace

// Setting up the board

void Room::startGame() {
    // The moves of an opponent who is not seated would be ignored. The whole table seats that player too.
    if (!m_up_view.isTaken()) return synchroRequest();

    cancelEnding();
    m_dialogs->makeWayForGame();
    m_requests.onGameStart();
    m_wholeHistory = true;
    if (isComputerGame() && UserInfo::getInstance().takeOldGame()) {
        m_board->resumegame(ownSide());
    } else {
        m_board->newgame(ownSide());
    }
    focusCursor();
    startTimeout();
}

void Room::synchroRequest() {
    processer<RoomSynchrodataProc>().doRequest(*this);
}

void Room::synchroData(const ChessMap90& map, const LastMove& lastMove) {
    cancelEnding();
    m_dialogs->makeWayForGame();
    m_board->synchroBoard(map, ownSide(), m_t_statuss == STATUS_TABLE_ACTIVE_RED);
    m_wholeHistory = false;
    m_board->setMovePath(lastMove.moveFrom, lastMove.moveTo);
    // After a restart this is all the start that the game gets.
    setStartVisible(false);
    focusCursor();
    startTimeout();
}

/// For when the board cannot follow what the server says has happened.
void Room::catchUp() {
    if (isRunning(m_t_statuss)) synchroRequest();
}

// Moves

void Room::chessMove(const ChessMoveData& move) {
    if (!isComputerGame()) {
        processer<RoomMoveProc>().doRequest(*this, move);
    } else if (isRunning(m_t_statuss)) {
        m_board->response(ENGINE_MOVE);
    }
}

void Room::EventRespone(const CallMessage& message) {
    const auto* move = message.as<ChessMoveData>();
    if (message.name == CHESS_MOVE && move) processer<RoomMoveProc>().doRequest(*this, *move);
}

/// A snapshot or a take-back that crossed the move on the way has taken it off the board again.
void Room::onMoveAccepted(const ChessMoveData& move) {
    if (!isLastMove(*m_board, move)) catchUp();
}

void Room::resPonseMove(const ChessMoveData& move) {
    if (!m_board->isRunning() || !m_board->severMove(move)) catchUp();
}

/// The board's last move may be one that the server has not heard of yet.
void Room::resPonseUndoMove(const ChessMoveData& move) {
    if (!isLastMove(*m_board, move) || !m_board->severUndoMove(move)) catchUp();
}

void Room::passTurn(bool toOpponent) {
    setStatus(statusToMove(flagOf(toOpponent ? opposite(ownSide()) : ownSide())));
}

void Room::resPonseUnLegalMove(int errorCode) {
    const MoveRefusal refusal{errorCode};
    if (refusal == OUT_OF_STEP) {
        m_dialogs->tellAndMend("网络不佳，重新获取数据...", {this, &Room::synchroRequest});
    } else if (refusal == MoveRefusal::LeavesKingInCheck || isRepetition(refusal)) {
        m_dialogs->tellAndMend(explain(refusal), {this, &Room::takeBackRefusedMove});
    } else {
        m_dialogs->tell(explain(refusal));
        synchroRequest();
    }
}

/// On the player's own turn the last move is the opponent's, and stands.
void Room::takeBackRefusedMove() {
    if (m_board->isRunning() && !m_board->game().isLocalTurn()) m_board->undoMove();
}

void Room::mineUnLegalMove(MoveRefusal refusal) {
    notify(explain(refusal));
}

void Room::playMoveSound(MoveOutcome outcome, bool isDown) {
    SoundManager& sounds = SoundManager::getInstance();
    const Sex voice = isDown || !m_upUser ? m_downUser.getSex() : m_upUser->getSex();
    if (outcome == CHESS_MOVE_NOTHING) {
        sounds.play_effect(SoundManager::AUDIO_MVOE_CHESS);
    } else if (outcome == CHESS_MOVE_EAT) {
        sounds.play_chat(voice, SoundManager::AUDIO_READ_EAT);
    } else if (outcome == CHESS_MOVE_CHECK) {
        AnimCheck::play(&rootView());
        sounds.play_chat(voice, SoundManager::AUDIO_READ_CHECK);
    }
    turnStatus(isDown);
}

// The end

void Room::gameClose(SideFlag winner, EndType endType) {
    cancelEnding();
    m_dialogs->game_close_dismiss_dialogs();
    focusSlot(SLOT_DOWN_ICON);
    m_awayPanel.close();
    m_board->gameClose();
    stopTimeout();
    m_requests.setEnableSurrender(false);

    m_game_over_flag = winner;
    m_showAccount = true;
    showEnding(endType);
}

/// Every ending leads to the account.
void Room::showEnding(EndType endType) {
    const Callback<void()> account{this, &Room::showAccount};
    switch (endType) {
        case ENDTYPE_KILL: return AnimKill::play(&rootView(), account);
        case ENDTYPE_TIMEOUT: return AnimTimeout::play(&rootView(), account);
        case ENDTYPE_JAM: return AnimJam::play(&rootView(), account);
        case ENDTYPE_SURRENDER: notify("认输!!!"); break;
        case ENDTYPE_UNLEGAL: notify("长打作负!!!"); break;
        case ENDTYPE_UNCHANGE: notify("双方不变作和!!!"); break;
        default: break;
    }
    showAccount();
}

/// Keeps the last game's account from coming up over whatever has begun since.
void Room::cancelEnding() {
    AnimKill::clearAndReset();
    AnimTimeout::clearAndReset();
    AnimJam::clearAndReset();
    m_showAccount = false;
}

void Room::showAccount() {
    m_showAccount = false;
    // There is no account without an opponent, and so no closing of it to bring the start button back.
    if (!m_upUser) return setStartReadyVisible();
    m_down_user_start_btn.setVisible(false);
    m_dialogs->showAccount(m_game_over_flag);
}

}  // namespace xq
