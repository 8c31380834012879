#pragma once

#include <cstddef>
#include <optional>

#include "board/board_game.h"

namespace xq {

/// The unfinished game against the computer that the settings keep.
class SavedGame {
public:
    SavedGame() = delete;

    static bool exists();
    /// Always from 0 to `AI_MAX_LEVEL`.
    static int level();
    /// Each says false if the disk was not reached.
    static bool discard();
    static bool store(const BoardGame& game, int level);

    struct Replayed {
        /// None if what replays leaves no game to go on with.
        std::optional<BoardGame> game;
        /// How many stored moves could not be read or were refused.
        std::size_t skipped = 0;
    };
    /// Replays the stored moves, skipping those that the rules refuse. The stored board and captures are not
    /// read: they follow from the moves, and so cannot disagree.
    static Replayed replay();
};

}  // namespace xq
