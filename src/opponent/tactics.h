#pragma once

#include "opponent/score.h"
#include "rules/cells.h"
#include "rules/geometry.h"

// Quick guesses about a move that has not been made. They order and prune the search; the rules decide.
namespace xq::opponent {

/// A piece's rough worth in a trade; 0 for none.
constexpr Score tradeValue(PieceCode piece) {
    // The king only ever captures what is not protected, so it risks nothing.
    constexpr std::array<Score, PIECE_KINDS.size()> VALUES = {0, 200, 200, 450, 1000, 450, 130};
    return VALUES[kindOf(piece)];
}

/// The material that a move wins if the mover is taken in return wherever it can be.
Score tradeGain(const Cells& cells, PackedMove mv);

/// Whether `tradeGain` is negative, often without the work.
inline bool losesMaterial(const Cells& cells, PackedMove mv) {
    return tradeValue(cells[SRC(mv)]) > tradeValue(cells[DST(mv)]) && tradeGain(cells, mv) < 0;
}

/// False only for a move that cannot check the king on `king`.
inline bool mayGiveCheck(PackedMove mv, Square256 king) {
    const auto inLine = [king](Square256 sq) { return SAME_FILE(sq, king) || SAME_RANK(sq, king); };
    const bool freesKnightLeg = ADVISOR_SPAN(SRC(mv), king);
    const bool knightJumpAway = KNIGHT_PIN(DST(mv), king) != DST(mv);
    return inLine(SRC(mv)) || inLine(DST(mv)) || freesKnightLeg || knightJumpAway;
}

}  // namespace xq::opponent
