#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <stop_token>

#include "opponent/move_history.h"
#include "opponent/transposition_table.h"

namespace xq::opponent {

/// How freely the engine chooses among moves that are nearly as good as the best.
enum class Randomness { None, Small, Medium };

struct SearchRequest {
    /// The search stays within this, except that it always looks at each legal move once.
    std::uint64_t nodes = 0;
    Randomness randomness = Randomness::None;
};

struct SearchResult {
    std::optional<PackedMove> move;  ///< none if there is no legal move
    Score score = 0;
    int depth = 0;
    std::uint64_t nodes = 0;
};

/// Chooses moves. What it learns in one search helps the next, so only a fresh engine repeats a search.
class Engine {
public:
    /// 6 MB. Every probe of a table much larger than the cache waits for memory.
    static constexpr int DEFAULT_TABLE_BITS = 19;

    explicit Engine(std::uint32_t seed, int tableBits = DEFAULT_TABLE_BITS)
        : m_table(tableBits), m_random(seed) {}

    /// `game` must be a possible position (see `findFault`). A stopped search gives its best move so far.
    SearchResult search(const Postion& game, const SearchRequest& request, const std::stop_token& stop = {});

private:
    TranspositionTable m_table;
    MoveHistory m_history;
    std::mt19937 m_random;
};

}  // namespace xq::opponent
