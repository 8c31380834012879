/*
 * Keeps one sprite per piece, made as a child of the board when first asked for, and matches them
 * to a chess map. Pieces absent from the map are hidden, not removed, so a taken piece can come
 * back.
 */
#include "board/piece_sprites.h"

#include <algorithm>

namespace xq {

Chess& PieceSprites::getChess(PieceId pc) {
    // A reference into the map, so that assigning the new sprite fills the null entry just made.
    Chess*& sprite = m_chess_map[pc];
    if (!sprite) sprite = &m_board.emplaceChild<Chess>(pc, BoardGrid::CELL);
    sprite->setVisible(true);
    return *sprite;
}

void PieceSprites::copyChess90(const ChessMap90& chess_map) {
    for (const auto& [pc, sprite] : m_chess_map) {
        if (std::ranges::find(chess_map, pc) == chess_map.end()) sprite->setVisible(false);
    }
    for (int number = 1; number <= POINT_COUNT; ++number) {
        const Square90 point{number};
        if (chess_map[point] != NOCHESS) getChess(chess_map[point]).setPos(m_grid.originOf(point));
    }
}

void PieceSprites::cancelSlides() {
    for (const auto& [pc, sprite] : m_chess_map) sprite->cancelMove();
}

std::vector<const Chess*> PieceSprites::visible() const {
    std::vector<const Chess*> sprites;
    for (const auto& [pc, sprite] : m_chess_map) {
        if (sprite->getVisible()) sprites.push_back(sprite);
    }
    return sprites;
}

}  // namespace xq
