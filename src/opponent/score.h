#pragma once

namespace xq::opponent {

/// How good a position is for the side to move. A rook is worth about 1000.
using Score = int;

/// The search never looks further ahead than this many plies (moves of one side).
inline constexpr int MAX_PLY = 96;

inline constexpr Score MATE = 30000;
inline constexpr Score INFINITE_SCORE = MATE + 1;

/// A nearer mate scores higher, so the winner makes progress and the loser holds out.
constexpr Score mateIn(int plies) {
    return MATE - plies;
}

constexpr Score matedIn(int plies) {
    return -mateIn(plies);
}

constexpr bool isWin(Score score) {
    return score >= mateIn(MAX_PLY);
}

constexpr bool isLoss(Score score) {
    return isWin(-score);
}

constexpr bool isDecisive(Score score) {
    return isWin(score) || isLoss(score);
}

}  // namespace xq::opponent
