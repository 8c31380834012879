#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/game_config.h"

namespace xq::server {

using UserId = int;

inline constexpr int STARTING_SCORE = 1000;
inline constexpr int POINTS_PER_GAME = 10;
inline constexpr int MAX_SCORE = 32767;  ///< a total travels in a short field

/// What others may know of a player.
struct Profile {
    UserId id = 0;
    std::string name;
    Sex sex = SEX_UNKNOW;
    int score = STARTING_SCORE;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int rank = 0;              ///< 1 more than the number of higher scores
    std::string avatarDigest;  ///< empty without a picture

    /// From 1, one more for each hundred points above the starting score.
    int level() const { return std::clamp((score - STARTING_SCORE) / 100 + 1, 1, int{TITLES.size()}); }
    std::string_view title() const { return TITLES[level() - 1]; }

private:
    static constexpr std::array<std::string_view, 6> TITLES{"棋童", "棋友", "棋手", "棋士", "棋师", "棋王"};
};

}  // namespace xq::server
