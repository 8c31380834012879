#pragma once

#include <algorithm>
#include <cmath>

#include "base/geometry.h"
#include "rules/square.h"

namespace xq {

/// A place on the grid as it is displayed, counted from 0 at the top left. It may lie beyond the grid.
struct Cell {
    int column = 0;
    int row = 0;

    constexpr Cell nearestOnGrid() const {
        return {std::clamp(column, 0, FILE_COUNT - 1), std::clamp(row, 0, RANK_COUNT - 1)};
    }
    constexpr bool isOnGrid() const { return *this == nearestOnGrid(); }

    friend constexpr Cell operator+(Cell cell, Cell step) {
        return {cell.column + step.column, cell.row + step.row};
    }
    bool operator==(const Cell&) const = default;
};

/// Converts between the board's points, the displayed cells and the board's own pixels.
class BoardGrid {
public:
    static constexpr double CELL = 104;

    /// The grid has a fixed place on the screen, wherever the board's picture starts.
    explicit BoardGrid(double pictureX) : m_from{512 - pictureX, 18} {}

    /// Black's player sees the board turned by half a turn.
    void setFlipped(bool flipped) { m_flipped = flipped; }
    Square90 flip90(Square90 point) const { return xq::flip90(point, m_flipped); }

    static constexpr Square90 COORD_XY(int row, int column) {
        return Square90{row * FILE_COUNT + column + 1};
    }

    /// For a cell beyond the grid, a number that names no point.
    Square90 pointOf(Cell cell) const {
        return cell.isOnGrid() ? flip90(COORD_XY(cell.row, cell.column)) : Square90{};
    }

    Cell cellOf(Square90 point) const {
        const int index = toInt(flip90(point)) - 1;
        return {index % FILE_COUNT, index / FILE_COUNT};
    }

    /// The cell under a position.
    Cell getXYIndex(Point position) const {
        const Point onGrid = position - m_from;
        return {static_cast<int>(std::floor(onGrid.x / CELL)), static_cast<int>(std::floor(onGrid.y / CELL))};
    }

    // The top left of a cell
    Point originOf(Cell cell) const { return m_from + Point{CELL * cell.column, CELL * cell.row}; }
    Point originOf(Square90 point) const { return originOf(cellOf(point)); }
    double getX90(Square90 point) const { return originOf(point).x; }
    double getY90(Square90 point) const { return originOf(point).y; }

    /// The point that a drawing in this rectangle stands on.
    Square90 pointUnder(Rect rect) const { return pointOf(getXYIndex(rect.center())); }

private:
    Point m_from;
    bool m_flipped = false;
};

}  // namespace xq
