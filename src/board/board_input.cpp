/*
 * Turns arrow keys, the OK key and finger events into picks and moves. Both routes meet in
 * onTouchDown, which picks an own piece and shows where it can go, and onTouchUp, which tries to
 * move the picked piece. The pick is kept in the view, so it outlasts a single tap or press, while
 * `m_finger` is set only by a touch that picked a piece. Picking and moving need a running game
 * and the local player's turn, but the arrows do not.
 */
#include "board/board_input.h"

#include <algorithm>

#include "base/log.h"
#include "core/sound_manager.h"

namespace xq {
namespace {

/// A dragged piece follows the finger no further than this.
constexpr Size REACH{993, 1080};

std::optional<Cell> stepOf(KeyAction action) {
    if (action == UP_KEY) return Cell{0, -1};
    if (action == DOWN_KEY) return Cell{0, 1};
    if (action == LEFT_KEY) return Cell{-1, 0};
    if (action == RIGHT_KEY) return Cell{1, 0};
    return std::nullopt;
}

}  // namespace

void BoardInput::onKeyDown(KeyAction action) {
    const Cell cell = m_view.cursor.cell();
    if (const std::optional<Cell> step = stepOf(action)) {
        if ((cell + *step).isOnGrid()) {
            m_view.cursor.moveTo(cell + *step);
        } else {
            m_room.onKeyDown(action);
        }
    } else if (action == OK_KEY && mayPlay()) {
        // On an own piece, the down picks it and the up leaves it picked. On another cell the down
        // does nothing, and the up tries to move the earlier pick there.
        onTouchDown(cell);
        onTouchUp(cell);
    }
}

void BoardInput::onTouch(FingerAction action, Point position) {
    if (!m_game.isRunning()) log::debug("board: a touch while no game runs");
    if (!mayPlay()) return;

    position = {std::clamp(position.x, 0.0, REACH.width), std::clamp(position.y, 0.0, REACH.height)};
    const Cell cell = m_view.grid.getXYIndex(position);
    switch (action) {
        case kFingerDown:
            // A second down may come without an up, so a piece still being dragged goes back
            // first.
            cancelDrag();
            if (onTouchDown(cell)) m_finger = position;
            break;
        case kFingerMove:
            if (!m_finger) break;
            // The travel is measured from the last event, not from the down, because dragBy adds
            // it to the sprite's present place.
            m_view.pick.dragBy(position - *m_finger);
            m_finger = position;
            break;
        // A release beyond the edge counts for the nearest cell, so column -1 becomes 0. tryMove
        // needs this, as it dereferences Tosq without a test.
        case kFingerUp: onTouchUp(cell.nearestOnGrid()); break;
        case kFingerCancel: cancelDrag(); break;
    }
}

void BoardInput::cancelDrag() {
    if (m_finger) m_view.pick.chessToSrc();
    m_finger.reset();
}

bool BoardInput::onTouchDown(Cell cell) {
    if (!holdsOwnPiece(cell)) return false;

    const Square90 point = m_view.grid.pointOf(cell);
    m_view.pick.take(m_view.sprites.getChess(m_game.to_chess_map()[point]), point);
    focusOn(cell);
    SoundManager::getInstance().play_effect(SoundManager::AUDIO_CHESS_SELECT);
    m_view.hints.moveHint(m_game.position().generateChessMoves(*Tosq(point)));
    m_view.movePath.hide();
    return true;
}

void BoardInput::onTouchUp(Cell cell) {
    m_finger.reset();
    if (holdsOwnPiece(cell)) {
        m_view.pick.chessToSrc();
    } else if (const std::optional<Square90> picked = m_view.pick.point()) {
        tryMove(*picked, m_view.grid.pointOf(cell));
    }
}

void BoardInput::tryMove(Square90 from, Square90 to) {
    const PackedMove mv = MOVE(*Tosq(from), *Tosq(to));
    // An accepted move empties `from` in the map, so the record has to be made before the move is
    // played.
    const ChessMoveData record = mv2ChessMove(mv, m_game.to_chess_map()[from]);
    if (!m_flow.play(mv)) return;
    focusOn(m_view.grid.cellOf(to));
    m_room.chessMove(record);
}

void BoardInput::focusOn(Cell cell) {
    m_view.cursor.moveTo(cell);
    m_room.focusCursor();
}

PieceCode BoardInput::getPC(Cell cell) const {
    return codeOf(m_game.to_chess_map()[m_view.grid.pointOf(cell)]);
}

bool BoardInput::holdsOwnPiece(Cell cell) const {
    return belongsTo(getPC(cell), m_game.model());
}

bool BoardInput::haveChessInTop(Point position) const {
    return getPC(m_view.grid.getXYIndex(position) + Cell{0, -1}) != PieceCode::None;
}

bool BoardInput::haveChessBeyond(Point position, Cell step) const {
    // Starts one step away, so the piece under the position itself does not count.
    for (Cell cell = m_view.grid.getXYIndex(position) + step; cell.isOnGrid(); cell = cell + step) {
        if (getPC(cell) != PieceCode::None) return true;
    }
    return false;
}

}  // namespace xq
