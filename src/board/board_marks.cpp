/*
 * Draws the hint dots, the two marks of a path and the cursor, all created once and from then on
 * only moved, shown or hidden. No separate record says where they stand: `shown` and `cell` work
 * it out from each drawing's rectangle through the grid. Sizes and insets must therefore keep the
 * centre of a drawing inside its cell.
 */
#include "board/board_marks.h"

#include "base/game_config.h"
#include "ui/image.h"

namespace xq {
namespace {

constexpr double CELL = BoardGrid::CELL;
constexpr int HINT_COUNT = 18;
constexpr double HINT_SIZE = 40;
// Puts the centre of a dot at 33 + 40 / 2 = 53 pixels into a cell of 104, well away from its
// borders.
constexpr Point HINT_INSET{33, 33};
constexpr double FROM_SIZE = CELL * 2 / 3;
// One sixth on either side of a mark that is four sixths wide centres it in the cell.
constexpr Point FROM_INSET{CELL / 6, CELL / 6};

// moveHint takes one dot for each move without checking for the end of the dots, so it must be
// given the moves of a single piece.
static_assert(HINT_COUNT >= MoveList::MAX_MOVES_OF_PIECE);

Image& addMark(DrawingBase& board, std::string_view file, double size, int level) {
    Image& mark = board.emplaceChild<Image>(file);
    mark.setSize(size, size);
    mark.setLevel(level);
    mark.setVisible(false);
    return mark;
}

void showAt(DrawingBase& mark, Point position) {
    mark.setPos(position);
    mark.setVisible(true);
}

}  // namespace

HintDots::HintDots(DrawingBase& board, const BoardGrid& grid) : m_grid(grid) {
    while (m_hints.size() < HINT_COUNT) {
        m_hints.push_back(&addMark(board, "drawable/chesshint.png", HINT_SIZE, CHESS_HINT_LEVEL));
    }
}

void HintDots::moveHint(const MoveList& moves) {
    // Without this, a list shorter than the last would leave some old dots showing.
    hiddenHints();
    auto dot = m_hints.begin();
    for (const PackedMove mv : moves) showAt(**dot++, m_grid.originOf(To90(DST(mv))) + HINT_INSET);
}

void HintDots::hiddenHints() {
    for (DrawingBase* dot : m_hints) dot->setVisible(false);
}

std::vector<Square90> HintDots::shown() const {
    std::vector<Square90> points;
    for (const DrawingBase* dot : m_hints) {
        if (dot->getVisible()) points.push_back(m_grid.pointUnder(dot->getRect()));
    }
    return points;
}

PathMarks::PathMarks(DrawingBase& board, const BoardGrid& grid, std::string_view fromFile,
                     std::string_view toFile)
    : m_grid(grid),
      m_from(addMark(board, fromFile, FROM_SIZE, CHESS_PATH_LEVEL)),
      m_to(addMark(board, toFile, CELL, CHESS_PATH_LEVEL)) {}

void PathMarks::show(MovePath path) {
    // An earlier path stays as it was, because nothing has been touched yet.
    if (!legalPos90(path.from) || !legalPos90(path.to)) return;
    showAt(m_from, m_grid.originOf(path.from) + FROM_INSET);
    showAt(m_to, m_grid.originOf(path.to));
}

void PathMarks::hide() {
    m_from.setVisible(false);
    m_to.setVisible(false);
}

std::optional<MovePath> PathMarks::shown() const {
    // Both marks are shown and hidden together, so one of them answers for the two.
    if (!m_from.getVisible()) return std::nullopt;
    return MovePath{m_grid.pointUnder(m_from.getRect()), m_grid.pointUnder(m_to.getRect())};
}

BoardCursor::BoardCursor(DrawingBase& board, const BoardGrid& grid)
    : m_grid(grid), m_tip(addMark(board, "drawable/bchess_hint.png", CELL, CHESS_PATH_LEVEL)) {
    moveTo({.column = 0, .row = RANK_COUNT - 1});
}

Cell BoardCursor::cell() const {
    // The centre lies half a cell from each border, so rounding cannot tip it into a neighbour as
    // it could a corner.
    return m_grid.getXYIndex(m_tip.getRect().center());
}

void BoardCursor::moveTo(Cell cell) {
    m_tip.setPos(m_grid.originOf(cell));
}

}  // namespace xq
