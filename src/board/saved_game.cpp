/*
 * Keeps one unfinished game in the settings and rebuilds it from its moves. `store` writes the
 * game together with the flag that `exists` reads, while `discard` clears only that flag and
 * leaves the other values behind. `replay` sets up a new game from the stored side, plays the
 * stored moves through the rules, and hands the game over only if it can still go on.
 */
#include "board/saved_game.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "core/game_cache_data.h"

namespace xq {
namespace {

GameCacheData& settings() {
    return GameCacheData::getInstance();
}

std::string joinNumbers(const auto& values) {
    std::string text;
    for (const auto value : values) {
        if (!text.empty()) text += MV_SPLIT;
        text += std::to_string(toInt(value));
    }
    return text;
}

Side storedMode() {
    // Anything but black, a missing value included, counts as red.
    return settings().getInt(GameCacheData::CONSOLE_MODE, SIDE_RED) == SIDE_BLACK ? SIDE_BLACK : SIDE_RED;
}

// What `posMoves` reports: how many entries failed, and the beginning of the first one for the
// log.
struct Skipped {
    std::size_t count = 0;
    std::string first;
};

/// An editor may have left a tab or a line break between the numbers, and a blank too many is no lost move.
std::string_view trimmed(std::string_view entry) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const std::size_t first = entry.find_first_not_of(BLANKS);
    if (first == entry.npos) return {};
    // For " 12 " the first non-blank is at 1 and the last at 2, so the length is 2 + 1 - 1 = 2.
    return entry.substr(first, entry.find_last_not_of(BLANKS) + 1 - first);
}

Skipped posMoves(BoardGame& game, const std::vector<std::string>& mvList) {
    Skipped skipped;
    for (const std::string& stored : mvList) {
        const std::string_view entry = trimmed(stored);
        if (entry.empty()) continue;
        const std::optional<std::uint16_t> number = parseNumber<std::uint16_t>(entry);
        // An entry that is no 16-bit number never reaches the game. After a failure the loop goes
        // on, so later moves are tried on the position reached so far.
        const bool made =
            number && std::holds_alternative<MadeMove>(game.makeMove(PackedMove{*number}, ChaseTest::Skip));
        // The count rises with each failure, but only the first one finds it at 0 and leaves its
        // text, cut to 20 characters.
        if (!made && skipped.count++ == 0) skipped.first = entry.substr(0, 20);
    }
    return skipped;
}

}  // namespace

bool SavedGame::exists() {
    return settings().getBoolean(GameCacheData::CONSOLE_OLDGAME);
}

int SavedGame::level() {
    return std::clamp(settings().getInt(GameCacheData::CONSOLE_LEVEL), 0, AI_MAX_LEVEL);
}

bool SavedGame::discard() {
    return settings().saveBoolean(GameCacheData::CONSOLE_OLDGAME, false);
}

bool SavedGame::store(const BoardGame& game, int level) {
    const bool saved = settings().saveTogether([&](dict& values) {
        values.setInt(GameCacheData::CONSOLE_MODE, game.model());
        values.setInt(GameCacheData::CONSOLE_LEVEL, level);
        values.setString(GameCacheData::CONSOLE_MVLIST, joinNumbers(game.to_mvList()));
        values.setString(GameCacheData::CONSOLE_CHESSMAP, joinNumbers(game.to_chess_map()));
        values.setString(GameCacheData::CONSOLE_PCLIST, joinNumbers(game.pcList()));
        values.setBoolean(GameCacheData::CONSOLE_OLDGAME, true);
    });
    if (saved) log::debug("saved game: {} moves are kept", game.to_mvList().size());
    return saved;
}

SavedGame::Replayed SavedGame::replay() {
    BoardGame game;
    game.setUp(storedMode());
    const std::vector<std::string> entries =
        split_string(settings().getString(GameCacheData::CONSOLE_MVLIST), MV_SPLIT);
    // Once, however many moves are skipped: a damaged store can hold thousands.
    const Skipped skipped = posMoves(game, entries);
    const bool playable = game.hasMoves() && !game.isMate() && !game.position().isFull();
    if (skipped.count > 0) {
        log::warning("saved game: {} of its {} moves do not replay, the first '{}'{}", skipped.count,
                     entries.size(), skipped.first, playable ? "" : "; no game is left to go on with");
    } else if (!playable) {
        log::warning("saved game: its moves lead to no game that can be continued");
    }
    // The count is returned even without a game, so the caller can still tell that moves were
    // lost.
    if (!playable) return {.skipped = skipped.count};
    return {.game = std::move(game), .skipped = skipped.count};
}

}  // namespace xq
