#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "rules/piece.h"
#include "rules/square.h"
#include "rules/square_set.h"

namespace xq {

/// The first two pieces in one direction from a point. Where the board ends sooner, these are cells of
/// the margin, which are empty.
struct Sight {
    Square256 first;   ///< what a rook captures, and a cannon's screen
    Square256 second;  ///< what a cannon captures
};

/// The 256 cells, indexed so that finding a side's pieces or looking along a line needs no scan.
class Cells {
public:
    Cells() {
        m_ranks.fill(marginOutside(FILE_LEFT, FILE_RIGHT));
        m_files.fill(marginOutside(RANK_TOP, RANK_BOTTOM));
    }

    PieceCode operator[](Square256 sq) const { return m_codes[toInt(sq)]; }
    bool isEmpty(Square256 sq) const { return (*this)[sq] == PieceCode::None; }

    const SquareSet& pieces(Side side) const { return m_bySide[side]; }
    const SquareSet& pieces(PieceCode piece) const { return m_byCode[toInt(piece)]; }

    /// A map from a server may give a side no king (`Square256::None`) or several (the first counts).
    Square256 king(Side side) const { return pieces(pieceCode(side, PIECE_KING)).first(); }

    /// Puts `piece`, which may be none, on a point of the board and returns what stood there.
    PieceCode exchange(Square256 sq, PieceCode piece) {
        const PieceCode previous = (*this)[sq];
        toggle(sq, previous);
        toggle(sq, piece);
        m_codes[toInt(sq)] = piece;
        return previous;
    }

    /// The view from a point in each direction of `KING_DELTA`.
    [[gnu::always_inline]] std::array<Sight, 4> sights(Square256 sq) const {
        const int x = FILE_X(sq);
        const int y = RANK_Y(sq);
        return {lookBack(sq, m_files[x], y, 16), lookBack(sq, m_ranks[y], x, 1), lookOn(sq, m_ranks[y], x, 1),
                lookOn(sq, m_files[x], y, 16)};
    }

    bool operator==(const Cells&) const = default;

private:
    /// One bit for each occupied cell of a rank or a file. The margin's bits are set, so that every look
    /// along the line finds two stops.
    using Line = std::uint16_t;

    static constexpr Line marginOutside(int low, int high) { return ~((2U << high) - (1U << low)); }

    static Sight lookOn(Square256 sq, Line line, int place, int step) {
        const unsigned ahead = line & (~1U << place);
        return {sq + (std::countr_zero(ahead) - place) * step,
                sq + (std::countr_zero(ahead & (ahead - 1)) - place) * step};
    }

    static Sight lookBack(Square256 sq, Line line, int place, int step) {
        const auto lastBelow = [line](int limit) {
            return 31 - std::countl_zero((line & ((1U << limit) - 1)) | 1);
        };
        const int first = lastBelow(place);
        return {sq + (first - place) * step, sq + (lastBelow(first) - place) * step};
    }

    void toggle(Square256 sq, PieceCode piece) {
        if (piece == PieceCode::None) return;
        m_bySide[sideOf(piece)].toggle(sq);
        m_byCode[toInt(piece)].toggle(sq);
        m_ranks[RANK_Y(sq)] ^= 1U << FILE_X(sq);
        m_files[FILE_X(sq)] ^= 1U << RANK_Y(sq);
    }

    std::array<PieceCode, 256> m_codes{};
    std::array<SquareSet, 2> m_bySide;
    std::array<SquareSet, PIECE_CODE_LIMIT> m_byCode;
    std::array<Line, 16> m_ranks;
    std::array<Line, 16> m_files;
};

}  // namespace xq
