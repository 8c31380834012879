// The opponent's speed, size and strength. `opponent_bench N` plays N times as many games.

#include <array>
#include <cmath>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>

#include "base/text.h"
#include "opponent/ucci.h"
#include "report.h"

namespace xq::opponent {
namespace {

constexpr int LONGEST_GAME = 300;  // plies; a draw after that

/// What the board asks for at each level.
SearchRequest requestAt(int level) {
    // The limit on nodes grows sixfold with each level: 216 at level 0, 1,296 at level 1 and 7,776
    // at level 2.
    return {static_cast<std::uint64_t>(216 * std::pow(6, level)),
            level <= 2 ? Randomness::Medium : Randomness::Small};
}

// The side to move must have a move, since value() throws on an empty answer; callers check isMate
// first or start from a position that has moves.
void playOn(Postion& game, Engine& engine, int level) {
    const PackedMove mv = engine.search(game, requestAt(level)).move.value();
    if (!game.legalMove(mv) || !game.makeMove(mv))
        throw std::logic_error("illegal move after" + game.toMoves());
}

/// A varied but sound beginning of a game.
Postion positionAfter(int plies, int level, int seed) {
    Postion game(Postion::STANDARD_FEN);
    // One engine plays both sides, and its seed selects the opening.
    Engine engine(seed);
    while (game.moveNum() <= plies && !game.isMate()) playOn(game, engine, level);
    return game;
}

void measureSpeed() {
    double nodes = 0;
    double seconds = 0;
    double longest = 0;
    for (const int plies : {1, 21, 41, 61}) {
        const Postion game = positionAfter(plies, 2, 0);
        // A new engine for each position, so that no search profits from the one before. Finding
        // the position is not timed.
        Engine engine(0);
        const double taken =
            bench::processorSeconds([&] { nodes += engine.search(game, requestAt(AI_MAX_LEVEL)).nodes; });
        seconds += taken;
        longest = std::max(longest, taken);
    }
    bench::reportAtLeast("search speed, opening to late middle game", nodes / seconds / 1e6, "M nodes/s",
                         2.5);
    bench::note("slowest of those answers at the highest level", longest, "s");

    // Linux gives ru_maxrss in kilobytes, for the whole program so far. main measures speed first,
    // so the matches between levels are not in it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bench::reportAtMost("peak memory", usage.ru_maxrss / 1024.0, "MB", 64);
}

void measureStop() {
    Ucci ucci([](std::string_view) {}, 0);
    double longest = 0;
    for (int run = 0; run < 20; ++run) {
        // Far more nodes than can be searched here, so only the stop ends the search.
        ucci.handle("go nodes 999999999999");
        // Pauses of 0, 5, up to 95 ms make the stop meet the search at different stages.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * run));
        longest = std::max(longest, bench::milliseconds([&] {
                               ucci.handle("stop");
                               ucci.waitUntilIdle(std::chrono::minutes(1));
                           }));
    }
    bench::reportAtMost("stop to answer, slowest of 20", longest, "ms", 50);
}

/// Judged as the board does it: a side loses with no move, or with a long chase.
std::optional<Side> winnerOf(Postion game, std::array<int, 2> levels, int seed) {
    // Indexed by side. Seed 3 gives engines 6 and 7, so no two openings share an engine seed.
    std::array engines = {Engine(2 * seed), Engine(2 * seed + 1)};
    while (game.moveNum() <= LONGEST_GAME) {
        // Read before the move, because afterwards the other side is to play.
        const Side mover = game.sdPlayer();
        if (game.isMate()) return opposite(mover);
        playOn(game, engines[mover], levels[mover]);
        if (game.checkLoop()) return opposite(mover);
    }
    return std::nullopt;
}

/// Each opening is played twice, with the colours exchanged.
void measureLevel(int level, int openings) {
    int wins = 0;
    int draws = 0;
    for (int seed = 0; seed < openings; ++seed) {
        const Postion opening = positionAfter(6, 1, seed);
        for (const Side stronger : {SIDE_RED, SIDE_BLACK}) {
            std::array levels = {level - 1, level - 1};
            levels[stronger] = level;
            // An empty winner is a draw and equals neither side, so it adds nothing to the wins.
            const std::optional<Side> winner = winnerOf(opening, levels, seed);
            wins += winner == stronger ? 1 : 0;
            draws += winner ? 0 : 1;
        }
    }
    // A draw counts half: 7 wins and 2 draws in 10 games make 80 %.
    const int games = 2 * openings;
    bench::reportAtLeast(fmt::format("level {} against level {} (+{} ={} -{})", level, level - 1, wins, draws,
                                     games - wins - draws),
                         100 * (wins + draws / 2.0) / games, "%", 75);
}

}  // namespace
}  // namespace xq::opponent

int main(int argc, char** argv) {
    using namespace xq::opponent;
    // A missing or unreadable argument means 1, and zero or less is raised to 1.
    const int times = std::max(argc > 1 ? xq::parseNumber(argv[1]).value_or(1) : 1, 1);
    measureSpeed();
    measureStop();
    // Higher levels search longer, so they get fewer openings: 50 for level 1, which is 100 games,
    // down to 5 for level 4.
    for (int level = 1; const int openings : {50, 25, 10, 5}) measureLevel(level++, times * openings);
}
