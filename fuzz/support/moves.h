#pragma once

#include <optional>

#include "rules/postion.h"

namespace xq::fuzz {

/// One of the moves that keep the pieces' rules. Chance alone would hardly ever get a game going.
inline std::optional<PackedMove> pickMove(const Postion& position, int choice) {
    const MoveList moves = position.generateMoves();
    if (moves.empty()) return std::nullopt;
    return moves.begin()[choice % moves.size()];
}

}  // namespace xq::fuzz
