#pragma once

#include <optional>

#include "base/object.h"
#include "board/board_game.h"
#include "board/board_room.h"
#include "board/board_view.h"

namespace xq {

/// The one way in which moves are made and taken back, whoever plays them: it changes the game, tells the
/// room, and has the view follow.
class MoveFlow : public Object {
public:
    MoveFlow(BoardGame& game, BoardView& view, BoardRoom& room) : m_game(game), m_view(view), m_room(room) {}

    /// False if the rules refuse the move.
    bool play(PackedMove mv, ChaseTest chaseTest = ChaseTest::Apply);
    /// False if there is no move to take back.
    bool undoMove();

    /// Shows the game as it stands, dropping the pick, the marks and whatever is still in motion.
    void showAtRest();
    /// Marks a move, but only while the game runs.
    void setMovePath(MovePath path);

private:
    std::optional<MoveOutcome> addMove(PackedMove mv, ChaseTest chaseTest);
    MoveOutcome endByMate(bool check);
    MoveOutcome endByFullHistory();
    void chessMove(PackedMove mv);
    /// Shows on the sprites a move that the game has taken back.
    void undoChessMove(PackedMove mv);
    void setMoveEnd(Square90 arrival, bool captured);
    void setCaptureEnd();
    void markLastMove();

    BoardGame& m_game;
    BoardView& m_view;
    BoardRoom& m_room;
};

}  // namespace xq
