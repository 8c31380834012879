#pragma once

#include <array>
#include <cstdint>

#include "opponent/score.h"
#include "rules/cells.h"
#include "rules/geometry.h"

// Quick guesses about a move that has not been made. They order and prune the search; the rules decide.
namespace xq::opponent {

/// By kind. The king only ever captures what is not protected, so it risks nothing.
inline constexpr std::array<Score, PIECE_KINDS.size()> TRADE_VALUES = {0, 200, 200, 450, 1000, 450, 130};

/// A piece's rough worth in a trade; 0 for none.
constexpr Score tradeValue(PieceCode piece) {
    return TRADE_VALUES[kindOf(piece)];
}

/// The material that a move wins if the mover is taken in return wherever it can be.
Score tradeGain(const Cells& cells, PackedMove mv);

/// Whether `tradeGain` is negative, often without the work.
inline bool losesMaterial(const Cells& cells, PackedMove mv) {
    return tradeValue(cells[SRC(mv)]) > tradeValue(cells[DST(mv)]) && tradeGain(cells, mv) < 0;
}

/// Sorts out most of the moves of one side that cannot give check.
class CheckFilter {
public:
    CheckFilter(const Cells& cells, Side mover);

    bool mayGiveCheck(PackedMove mv) const {
        const PieceKind kind = kindOf(m_cells[SRC(mv)]);
        const bool direct = kind == PIECE_KNIGHT ? KNIGHT_PIN(DST(mv), m_king) != DST(mv)
                                                 : kind >= PIECE_ROOK && onLines(m_kingLines, DST(mv));
        const bool freesKnightLeg = ADVISOR_SPAN(SRC(mv), m_king);
        return direct || freesKnightLeg || onLines(m_aimedLines, SRC(mv)) || onLines(m_aimedLines, DST(mv));
    }

private:
    /// One bit for each file and each rank.
    using Lines = std::uint32_t;

    static Lines linesThrough(Square256 sq) { return 1U << FILE_X(sq) | 0x10000U << RANK_Y(sq); }
    static bool onLines(Lines lines, Square256 sq) { return (lines & linesThrough(sq)) != 0; }

    const Cells& m_cells;
    Square256 m_king;
    Lines m_kingLines;
    Lines m_aimedLines = 0;  ///< those with a rook or cannon on them, which any piece may uncover or screen
};

}  // namespace xq::opponent
