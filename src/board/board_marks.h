#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/board_grid.h"
#include "rules/move_list.h"

// What the board draws besides the pieces. All of it starts hidden, as children of the board.
namespace xq {

class DrawingBase;

/// The dots on the points that the picked piece can reach.
class HintDots {
public:
    HintDots(DrawingBase& board, const BoardGrid& grid);

    void moveHint(const MoveList& moves);
    void hiddenHints();
    std::vector<Square90> shown() const;

private:
    const BoardGrid& m_grid;
    std::vector<DrawingBase*> m_hints;
};

struct MovePath {
    Square90 from;
    Square90 to;

    static MovePath of(PackedMove mv) { return {To90(SRC(mv)), To90(DST(mv))}; }
    bool operator==(const MovePath&) const = default;
};

/// A small mark where a move starts and a large one where it ends.
class PathMarks {
public:
    PathMarks(DrawingBase& board, const BoardGrid& grid, std::string_view fromFile, std::string_view toFile);

    /// Ignores a path that names a point which the board does not have.
    void show(MovePath path);
    void hide();
    std::optional<MovePath> shown() const;

private:
    const BoardGrid& m_grid;
    DrawingBase& m_from;
    DrawingBase& m_to;
};

/// The cell on which the OK key acts. It keeps its place on the screen when the board turns.
class BoardCursor {
public:
    BoardCursor(DrawingBase& board, const BoardGrid& grid);

    DrawingBase& drawing() const { return m_tip; }
    Cell cell() const;
    void moveTo(Cell cell);

private:
    const BoardGrid& m_grid;
    DrawingBase& m_tip;
};

}  // namespace xq
