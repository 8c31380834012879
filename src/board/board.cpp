#include "board/board.h"

#include "base/log.h"
#include "board/saved_game.h"
#include "core/native_event.h"
#include "core/sound_manager.h"

namespace xq {

Board::Board(Size size, BoardRoom& room)
    : m_room(room),
      m_view(*this, room.boardPicture().getPos()),
      m_roomCalls(Event::Call, {this, &Board::onCall}) {
    m_flow.tieTo(*this);
    m_link.tieTo(*this);
    setSize(size);
    room.insertCursor(cursor());
    setEventTouch({this, &Board::onTouch});
    m_roomCalls.on();
}

void Board::onTouch(const TouchEvent& touch) {
    m_input.onTouch(touch.action, convertSurfacePointToView(touch.point()));
}

void Board::onCall(const CallMessage& message) {
    if (message.name == BoardMessages::CHESS_MOVE) keepSaved();
    m_room.EventRespone(message);
}

Point Board::screenPosOf(Square90 point) const {
    constexpr double HALF = BoardGrid::CELL / 2;
    return convertPointToSurface(m_view.grid.originOf(point) + Point{HALF, HALF});
}

// The course of a game

void Board::newgame(Side model) {
    SoundManager::getInstance().play_effect(SoundManager::AUDIO_GAME_START);
    // What is saved stays until this game has a move to save in its place.
    m_game.setUp(model);
    ready();
    cursor().setVisible(true);
}

void Board::resumegame(Side model) {
    if (m_room.getGameType() != GAME_TYPE_COMPUTER || !SavedGame::exists()) return newgame(model);

    SoundManager::getInstance().play_effect(SoundManager::AUDIO_GAME_START);
    if (!console_synchrodata()) {
        m_game.setUp(model);
        ready();
        NativeEvent::eventCall(SAVED_GAME_LOST);
    }
    // A saved game that leads nowhere is dropped, so that it is not offered again.
    keepSaved();
    cursor().setVisible(true);
}

void Board::synchroBoard(const ChessMap90& chess_map, Side model, bool redTurn) {
    m_game.setUp(model, chess_map, redTurn);
    ready();
}

/// Shows a game that has just been set up.
void Board::ready() {
    m_link.stopThink();
    m_view.grid.setFlipped(m_game.model() == MODE_BLACK);
    m_flow.showAtRest();
    setDieChess();
}

void Board::setDieChess() {
    m_room.setDieChess(m_game.capturedCounts());
}

void Board::gameClose() {
    m_game.close();
    m_link.stopThink();
    m_input.cancelDrag();
}

void Board::dismissChess() {
    gameClose();
    m_game = {};
    m_flow.showAtRest();
    m_room.clearDiechess();
}

void Board::undoMove() {
    takeBack();
}

bool Board::takeBack() {
    m_link.stopThink();
    return m_flow.undoMove();
}

// Online

bool Board::severMove(const ChessMoveData& data) {
    // The server may judge a long chase differently, and its word counts.
    return playRecord(data, ChaseTest::Skip);
}

bool Board::severUndoMove(const ChessMoveData& /*data*/) {
    return takeBack();
}

void Board::BoardEventRespone(const CallMessage& message) {
    const auto* data = message.as<ChessMoveData>();
    if (message.name == xq::CHESS_MOVE && data) playRecord(*data, ChaseTest::Apply);
}

bool Board::playRecord(const ChessMoveData& data, ChaseTest chaseTest) {
    // A record that names no points is refused like any other move against the rules.
    return m_flow.play(data2mv(data).value_or(PackedMove::None), chaseTest);
}

// Against the computer

void Board::consoleUndoMove() {
    if (takeBack() && m_game.hasMoves() && !m_game.isLocalTurn()) takeBack();
    askIfComputerToMove();
    keepSaved();
}

void Board::askIfComputerToMove() {
    if (position().sdPlayer() == ENGINE_SIDE(m_game.model())) m_link.response();
}

void Board::drawResponse(bool agree) {
    if (agree) m_room.console_gameover(FLAG_NONE, ENDTYPE_DRAW);
}

void Board::console_save() {
    if (!m_game.isRunning() || !m_game.hasMoves()) return log::debug("board: there is no game to save");
    SavedGame::store(m_game, m_link.level());
}

/// Against the computer the saved game follows the game move by move, so that a crash loses none of it.
/// A game that has ended, or has no move left, is no longer offered.
void Board::keepSaved() {
    if (m_room.getGameType() != GAME_TYPE_COMPUTER) return;
    bool saved = true;
    if (m_game.isRunning() && m_game.hasMoves()) {
        saved = SavedGame::store(m_game, m_link.level());
    } else if (SavedGame::exists()) {
        saved = SavedGame::discard();
    }
    // Once when saving begins to fail, not at every move.
    if (std::exchange(m_saved, saved) && !saved) NativeEvent::eventCall(SAVE_FAILED);
}

/// False if the saved game cannot be replayed.
bool Board::console_synchrodata() {
    SavedGame::Replayed saved = SavedGame::replay();
    if (!saved.game) return false;

    m_game = std::move(*saved.game);
    m_link.setLevel(SavedGame::level());
    ready();
    m_flow.setMovePath(MovePath::of(m_game.to_mvList().back()));
    m_room.turnStatus(!m_game.isLocalTurn());
    askIfComputerToMove();
    // Once, however many were lost: the game goes on from the moves that could be read.
    if (saved.skipped > 0) NativeEvent::eventCall(SAVED_GAME_CUT);
    return true;
}

}  // namespace xq
