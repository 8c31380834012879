#pragma once

#include <optional>

#include "board/move_flow.h"

namespace xq {

/// The local player's hand. Keys and touches end in the same two steps: *down* on a cell picks an own
/// piece, and *up* on a cell moves the picked piece there.
class BoardInput {
public:
    BoardInput(const BoardGame& game, BoardView& view, MoveFlow& flow, BoardRoom& room)
        : m_game(game), m_view(view), m_flow(flow), m_room(room) {}

    void onKeyDown(KeyAction action);
    /// `position` is in the board's coordinates.
    void onTouch(FingerAction action, Point position);
    /// Puts a dragged piece back. It stays picked.
    void cancelDrag();

    // Whether a piece stands beyond a position: in the next cell up, or anywhere up to the edge.
    bool haveChessInTop(Point position) const;
    bool haveChessInLeft(Point position) const { return haveChessBeyond(position, {-1, 0}); }
    bool haveChessInRight(Point position) const { return haveChessBeyond(position, {1, 0}); }
    bool haveChessInBottom(Point position) const { return haveChessBeyond(position, {0, 1}); }

private:
    /// True if it picked a piece.
    bool onTouchDown(Cell cell);
    void onTouchUp(Cell cell);
    void tryMove(Square90 from, Square90 to);
    void focusOn(Cell cell);

    bool mayPlay() const { return m_game.isRunning() && m_game.isLocalTurn(); }
    PieceCode getPC(Cell cell) const;
    bool holdsOwnPiece(Cell cell) const;
    bool haveChessBeyond(Point position, Cell step) const;

    const BoardGame& m_game;
    BoardView& m_view;
    MoveFlow& m_flow;
    BoardRoom& m_room;
    std::optional<Point> m_finger;  ///< where the finger that drags the picked piece was last
};

}  // namespace xq
