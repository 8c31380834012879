/*
 * Joins the grid, the marks, the sprites and the pick into one picture of the board. A pick
 * remembers its point apart from where its sprite is drawn, so a dragged piece can be put back and
 * still be reported on its point. Most parts hold a reference to `grid`, which therefore has to
 * stay the first member.
 */
#include "board/board_view.h"

namespace xq {

std::optional<Square90> Pick::point() const {
    return m_selectChess ? std::optional(m_point) : std::nullopt;
}

void Pick::take(Chess& sprite, Square90 point) {
    // Must come before `m_point` changes, since the earlier sprite is sent back to the point
    // stored there.
    clear();
    m_selectChess = &sprite;
    m_point = point;
    sprite.selected();
}

void Pick::dragBy(Point travel) {
    if (m_selectChess) m_selectChess->setPos(m_selectChess->getPos() + travel);
}

void Pick::chessToSrc() {
    if (m_selectChess) m_selectChess->setPos(m_grid.originOf(m_point));
}

void Pick::clear() {
    if (!m_selectChess) return;
    chessToSrc();
    m_selectChess->normal();
    m_selectChess = nullptr;
}

BoardView::BoardView(DrawingBase& board, Point origin)
    : grid(origin.x),
      hints(board, grid),
      movePath(board, grid, "drawable/bchess_hint.png", "drawable/bchess_bg.png"),
      hintPath(board, grid, "drawable/rchess_hint.png", "drawable/rchess_bg.png"),
      cursor(board, grid),
      sprites(board, grid),
      pick(grid) {
    board.setPos(origin);
    cursor.drawing().setTipOffset(origin.x, 0);
}

void BoardView::reset(const ChessMap90& chess_map) {
    // Done before the sprites are laid out anew, or the picked one would be sent back to its old
    // point afterwards.
    pick.clear();
    hints.hiddenHints();
    movePath.hide();
    hintPath.hide();
    sprites.cancelSlides();
    sprites.copyChess90(chess_map);
}

std::vector<ShownPiece> BoardView::shownPieces() const {
    std::vector<ShownPiece> pieces;
    for (const Chess* sprite : sprites.visible()) {
        // A picked sprite may be under a finger anywhere, so its point comes from the pick and not
        // from its rectangle.
        const Square90 point = sprite == pick.sprite() ? *pick.point() : grid.pointUnder(sprite->getRect());
        pieces.push_back({sprite->getPC(), point});
    }
    return pieces;
}

}  // namespace xq
