#pragma once

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/notation.h"
#include "rules/postion.h"

namespace xq::test {

inline PackedMove iccs(std::string_view text) {
    return fromIccs(text).value();
}

/// The position after ICCS moves, separated by blanks, all of which must be allowed.
inline Postion after(std::string_view fen, const std::string& moves) {
    Postion position(fen);
    std::istringstream words(moves);
    for (std::string word; words >> word;) {
        EXPECT_TRUE(position.legalMove(iccs(word)) && position.makeMove(iccs(word)) && !position.checkLoop())
            << word;
    }
    return position;
}

/// False if there is no legal move.
inline bool playRandomMove(Postion& position, std::mt19937& random) {
    const MoveList generated = position.generateMoves();
    std::vector<PackedMove> moves(generated.begin(), generated.end());
    std::ranges::shuffle(moves, random);
    return std::ranges::any_of(moves, [&](PackedMove mv) { return position.makeMove(mv).has_value(); });
}

}  // namespace xq::test
