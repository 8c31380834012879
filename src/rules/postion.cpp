/*
 * Sets up a position, makes and takes back moves on it, and keeps their history. `recordMove`
 * fills the entry at `m_moveNum` in three parallel arrays and then advances the number;
 * `undoMakeMove` steps back and restores the cells from the same entry. Entry 0 holds just the
 * check state of the set-up, which `setIrrev` writes.
 */
#include "rules/postion.h"

#include <algorithm>
#include <stdexcept>

#include "rules/geometry.h"
#include "rules/notation.h"

namespace xq {

void Postion::fromFen(std::string_view fen) {
    clearBoard();
    const std::string_view fields = readPlacement(fen);
    const std::size_t side = fields.find_first_not_of(' ');
    if (side != std::string_view::npos && fields[side] == 'b') changeSide();
    // Must follow the choice of side, since `checked` asks about the side to move.
    setIrrev();
}

/// Returns the text after the placement.
std::string_view Postion::readPlacement(std::string_view fen) {
    int x = FILE_LEFT;
    int y = RANK_TOP;
    while (!fen.empty() && y <= RANK_BOTTOM) {
        const char symbol = fen.front();
        fen.remove_prefix(1);
        if (symbol == ' ') break;

        if (symbol == '/') {
            x = FILE_LEFT;
            ++y;
        } else if (x > FILE_RIGHT) {
            continue;
        } else if (symbol >= '1' && symbol <= '9') {
            x = std::min(x + (symbol - '0'), FILE_RIGHT);
        } else if ((symbol >= 'A' && symbol <= 'Z') || (symbol >= 'a' && symbol <= 'z')) {
            // A letter that names no piece still takes up its square, which stays empty.
            addPiece(COORD_XY(x++, y), fenPiece(symbol));
        }
    }
    return fen;
}

void Postion::clearBoard() {
    m_squares = {};
    m_sdPlayer = SIDE_RED;
}

void Postion::addPiece(Square256 sq, PieceCode piece) {
    if (IN_BOARD(sq)) m_squares.exchange(sq, piece);
}

void Postion::delPiece(Square256 sq) {
    addPiece(sq, PieceCode::None);
}

void Postion::setIrrev() {
    m_chkList[0] = checked();
    m_moveNum = 1;
}

std::span<const PackedMove> Postion::moves() const {
    // Before any set-up `m_moveNum` is 0, and the count must not become -1.
    return std::span(m_mvList).subspan(1, std::max(m_moveNum - 1, 0));
}

std::string Postion::toMoves() const {
    std::string text;
    for (const PackedMove mv : moves()) text += ' ' + toIccs(mv);
    return text;
}

bool Postion::isMate() {
    // With a full history `makeMove` refuses every move, which would look like mate below.
    if (isFull()) return false;
    const bool canPlay = std::ranges::any_of(generateMoves(), [this](PackedMove mv) {
        if (!makeMove(mv)) return false;
        undoMakeMove();
        return true;
    });
    return !canPlay;
}

bool Postion::recordMove(PackedMove mv) {
    if (m_moveNum == MAX_MOVE_NUM) return false;

    const PieceCode captured = movePiece(mv);
    // Before the turn passes this is about the mover's own king; the same call after `changeSide`
    // tells whether the move gives check.
    if (checked()) {
        undoMovePiece(mv, captured);
        return false;
    }
    changeSide();
    m_mvList[m_moveNum] = mv;
    m_pcList[m_moveNum] = captured;
    m_chkList[m_moveNum] = checked();
    ++m_moveNum;
    return true;
}

UndoneMove Postion::undoMakeMove() {
    if (m_moveNum <= 1) throw std::logic_error("there is no move to take back");

    --m_moveNum;
    changeSide();
    const UndoneMove undone{m_mvList[m_moveNum], m_pcList[m_moveNum]};
    undoMovePiece(undone.move, undone.captured);
    return undone;
}

bool Postion::checkLoop() {
    constexpr int CYCLE = 4;  // there and back again, by both sides
    const int last = m_moveNum - 1;
    if (last <= 2 * CYCLE) return false;

    const auto landing = [&](int movesAgo) { return DST(m_mvList[last - movesAgo]); };
    const Square256 chaser = landing(0);
    const Square256 prey = landing(1);
    // With `last` at 9, the chaser's moves 9, 5 and 1 must end on one square, and the prey's moves
    // 8 and 4 on another.
    const bool cycles =
        chaser == landing(CYCLE) && chaser == landing(2 * CYCLE) && prey == landing(CYCLE + 1);
    // The entry before the last tells whether the side that has just moved was in check until
    // then. If so, its repetition stands.
    const bool escapedCheck = m_chkList[last - 1];
    if (!cycles || escapedCheck || !canMove(MOVE(chaser, prey))) return false;

    undoMakeMove();
    return true;
}

inline PieceCode Postion::movePiece(PackedMove mv) {
    // The inner exchange lifts the mover off its square; the outer one sets it down and yields
    // what stood there.
    return m_squares.exchange(DST(mv), m_squares.exchange(SRC(mv), PieceCode::None));
}

inline void Postion::undoMovePiece(PackedMove mv, PieceCode captured) {
    m_squares.exchange(SRC(mv), m_squares.exchange(DST(mv), captured));
}

}  // namespace xq
