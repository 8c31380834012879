#pragma once

#include <map>
#include <vector>

#include "board/board_grid.h"
#include "board/chess.h"

namespace xq {

/// The sprites of a board: one for each piece, made when it is first shown and kept from then on.
class PieceSprites {
public:
    PieceSprites(DrawingBase& board, const BoardGrid& grid) : m_board(board), m_grid(grid) {}

    /// The sprite of a piece, which this shows.
    Chess& getChess(PieceId pc);

    /// Shows the pieces of the map on their points, and no others. A slide goes on.
    void copyChess90(const ChessMap90& chess_map);

    /// Ends every slide at once, without calling back.
    void cancelSlides();

    std::vector<const Chess*> visible() const;

private:
    DrawingBase& m_board;
    const BoardGrid& m_grid;
    std::map<PieceId, Chess*> m_chess_map;
};

}  // namespace xq
