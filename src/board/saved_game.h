#pragma once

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

    /// Replays the stored moves, skipping those that the rules refuse. None if that leaves no game to go on
    /// with. The stored board and captures are not read: they follow from the moves, and so cannot disagree.
    static std::optional<BoardGame> replay();
};

}  // namespace xq
