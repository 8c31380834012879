#include "board/move_flow.h"

#include "base/log.h"
#include "board/effects.h"
#include "core/native_event.h"
#include "rules/notation.h"

namespace xq {
namespace {

/// How far below a cell's top the capture effect is aimed.
constexpr double CAPTURE_DROP = 95;

}  // namespace

bool MoveFlow::play(PackedMove mv, ChaseTest chaseTest) {
    if (!addMove(mv, chaseTest)) return false;
    chessMove(mv);
    return true;
}

std::optional<MoveOutcome> MoveFlow::addMove(PackedMove mv, ChaseTest chaseTest) {
    const std::variant<MadeMove, MoveRefusal> result = m_game.makeMove(mv, chaseTest);
    if (const auto* refusal = std::get_if<MoveRefusal>(&result)) {
        m_view.pick.chessToSrc();
        NativeEvent::eventCall(BoardMessages::UNLEGALMOVE, *refusal);
        return std::nullopt;
    }

    const MadeMove made = std::get<MadeMove>(result);
    log::debug("board: {} is played", toIccs(mv));
    const bool isDown = !m_game.isLocalTurn();
    MoveOutcome outcome = CHESS_MOVE_NOTHING;
    if (made.captured != PieceCode::None) {
        m_room.setDieChess(m_game.capturedCounts());
        outcome = CHESS_MOVE_EAT;
    }
    if (made.check) outcome = CHESS_MOVE_CHECK;
    if (m_game.isMate()) {
        outcome = endByMate(made.check);
    } else if (m_game.position().isFull()) {
        outcome = endByFullHistory();
    }

    m_room.playMoveSound(outcome, isDown);
    NativeEvent::eventCall(BoardMessages::CHESS_MOVE);
    return outcome;
}

MoveOutcome MoveFlow::endByMate(bool check) {
    const Side winner = opposite(m_game.position().sdPlayer());
    m_room.console_gameover(flagOf(winner), check ? ENDTYPE_KILL : ENDTYPE_JAM);
    return winner == SIDE_RED ? CHESS_MOVE_OVER_RED_WIN : CHESS_MOVE_OVER_BLACK_WIN;
}

/// As the server ends it: neither player is to blame.
MoveOutcome MoveFlow::endByFullHistory() {
    m_room.console_gameover(FLAG_NONE, ENDTYPE_DRAW);
    return CHESS_MOVE_OVER_DRAW;
}

void MoveFlow::chessMove(PackedMove mv) {
    // The room has heard of the move by now, and may have answered by clearing the board.
    if (!m_game.hasMoves()) return;

    const Square90 arrival = To90(DST(mv));
    const bool captured = m_game.pcList().back() != NOCHESS;
    Chess& sprite = m_view.sprites.getChess(m_game.to_chess_map()[arrival]);
    const Point start = sprite.getPos();  // its point, or where the finger let it go

    m_view.pick.clear();
    m_view.hints.hiddenHints();
    m_view.hintPath.hide();
    m_view.sprites.copyChess90(m_game.to_chess_map());
    sprite.setMove(start, {this, [=, this] { setMoveEnd(arrival, captured); }});
}

void MoveFlow::setMoveEnd(Square90 arrival, bool captured) {
    if (!captured) return markLastMove();
    const Point at = m_view.grid.originOf(arrival) + Point{m_room.boardPicture().x(), CAPTURE_DROP};
    AnimCapture::play(&m_room.rootView(), at, {this, &MoveFlow::setCaptureEnd});
}

void MoveFlow::setCaptureEnd() {
    markLastMove();
}

/// A quick answer overtakes the effects of the move before it, so this looks the move up afresh.
void MoveFlow::markLastMove() {
    if (m_game.hasMoves()) setMovePath(MovePath::of(m_game.to_mvList().back()));
}

void MoveFlow::setMovePath(MovePath path) {
    if (m_game.isRunning()) m_view.movePath.show(path);
}

bool MoveFlow::undoMove() {
    if (!m_game.hasMoves()) {
        log::info("board: there is no move to take back");
        return false;
    }
    const UndoneMove undone = m_game.undoMove();
    if (undone.captured != PieceCode::None) m_room.setDieChess(m_game.capturedCounts());
    NativeEvent::eventCall(BoardMessages::UNDO_MOVE, MoveTakenBack{.opponentToMove = !m_game.isLocalTurn()});
    undoChessMove(undone.move);
    return true;
}

void MoveFlow::undoChessMove(PackedMove mv) {
    log::debug("board: {} is taken back", toIccs(mv));
    // The sprites follow the game, which brings a taken piece back too. The marks are those of the move
    // that is now the last, as if it had just been played.
    showAtRest();
    markLastMove();
}

void MoveFlow::showAtRest() {
    AnimCapture::clearAndReset();
    m_view.reset(m_game.to_chess_map());
}

}  // namespace xq
