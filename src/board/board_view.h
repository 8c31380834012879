#pragma once

#include <optional>
#include <vector>

#include "board/board_grid.h"
#include "board/board_marks.h"
#include "board/piece_sprites.h"

namespace xq {

/// The piece that the player has taken up, which a finger may be dragging.
class Pick {
public:
    explicit Pick(const BoardGrid& grid) : m_grid(grid) {}

    std::optional<Square90> point() const;
    const Chess* sprite() const { return m_selectChess; }

    /// Takes the place of an earlier pick.
    void take(Chess& sprite, Square90 point);
    void dragBy(Point travel);
    /// Puts the sprite back on its point. It stays picked.
    void chessToSrc();
    /// Puts the sprite back, in its plain look.
    void clear();

private:
    const BoardGrid& m_grid;
    Chess* m_selectChess = nullptr;
    Square90 m_point{};
};

struct ShownPiece {
    PieceId id;
    Square90 point;

    bool operator==(const ShownPiece&) const = default;
};

/// Everything that is drawn on a board. It knows no rules.
struct BoardView {
    /// Adds its drawings to `board`, whose place is that of its picture.
    BoardView(DrawingBase& board, Point origin);
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    /// Shows these pieces at rest, with no pick, dot or mark.
    void reset(const ChessMap90& chess_map);

    /// Every visible sprite, by id, and the point that it is drawn on. A sliding piece counts as arrived,
    /// and a picked one as not dragged.
    std::vector<ShownPiece> shownPieces() const;

    BoardGrid grid;
    HintDots hints;
    PathMarks movePath;  ///< the last move
    PathMarks hintPath;  ///< a suggested move
    BoardCursor cursor;
    PieceSprites sprites;
    Pick pick;
};

}  // namespace xq
