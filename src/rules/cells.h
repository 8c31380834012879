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
    Cells() { m_ranks.fill(1U << FILE_COUNT); }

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
    std::array<Sight, 4> sights(Square256 sq) const {
        constexpr Stops EACH_BYTE = 0x01010101;
        const int x = FILE_X(sq);
        const int y = RANK_Y(sq);
        // `COORD_XY` of four stops at once.
        const Stops onFile = x * EACH_BYTE + 16 * STOPS[y - MARGIN][m_files[x]];
        const Stops onRank = STOPS[x - MARGIN][m_ranks[y]] + 16 * y * EACH_BYTE;
        const auto [up, down] = std::bit_cast<std::array<Sight, 2>>(onFile);
        const auto [left, right] = std::bit_cast<std::array<Sight, 2>>(onRank);
        return {up, left, right, down};
    }

    bool operator==(const Cells&) const = default;

private:
    static constexpr int MARGIN = 3;
    static constexpr int LINE_LENGTH = RANK_COUNT;

    /// One bit for each occupied point of a file or a rank. A rank is a point shorter, and keeps the spare
    /// bit set, so that one table serves both.
    using Line = std::uint16_t;

    /// The coordinates of the first two stops backwards along a line and the first two onwards, a byte each.
    using Stops = std::uint32_t;

    /// By place on the line, then by `Line`.
    using StopTable = std::array<std::array<Stops, 1 << LINE_LENGTH>, LINE_LENGTH>;
    static constexpr StopTable makeStopTable();
    static const StopTable STOPS;

    void toggle(Square256 sq, PieceCode piece) {
        if (piece == PieceCode::None) return;
        m_bySide[sideOf(piece)].toggle(sq);
        m_byCode[toInt(piece)].toggle(sq);
        m_ranks[RANK_Y(sq)] ^= 1U << (FILE_X(sq) - MARGIN);
        m_files[FILE_X(sq)] ^= 1U << (RANK_Y(sq) - MARGIN);
    }

    std::array<PieceCode, 256> m_codes{};
    std::array<SquareSet, 2> m_bySide;
    std::array<SquareSet, PIECE_CODE_LIMIT> m_byCode;
    std::array<Line, 16> m_ranks;
    std::array<Line, 16> m_files{};
};

}  // namespace xq
