#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "opponent/score.h"
#include "opponent/variation.h"

namespace xq::opponent {

enum class Bound : std::uint8_t { None, AtMost, AtLeast, Exact };

/// What a search found out about a position.
struct Finding {
    PackedMove move = PackedMove::None;
    Score score = 0;
    Score staticScore = 0;
    int depth = 0;
    Bound bound = Bound::None;

    /// Whether the score makes a search between `alpha` and `beta` needless.
    bool settles(Score alpha, Score beta) const {
        return bound == Bound::Exact || (bound == Bound::AtLeast ? score >= beta : score <= alpha);
    }
};

/// Remembers positions, which other move orders and the next deeper search reach again.
class TranspositionTable {
public:
    /// Holds 2^`sizeBits` positions, of 12 bytes each.
    explicit TranspositionTable(int sizeBits);

    /// Lets the findings of earlier searches give way to new ones.
    void age() { ++m_generation; }

    /// Starts loading a position's slot, which is rarely in the cache.
    void prefetch(Key key) const { __builtin_prefetch(&m_slots[indexOf(key)]); }

    /// `ply` is the position's distance from the root, from which the search counts its mates.
    std::optional<Finding> find(Key key, int ply) const;
    void store(Key key, int ply, const Finding& finding);

private:
    struct Slot {
        std::uint32_t signature = 0;
        PackedMove move = PackedMove::None;
        std::int16_t score = 0;
        std::int16_t staticScore = 0;
        std::uint8_t depth = 0;
        Bound bound : 2 = Bound::None;
        std::uint8_t generation : 6 = 0;
    };

    std::size_t indexOf(Key key) const { return key & (m_slots.size() - 1); }
    std::uint8_t generation() const { return m_generation % 64; }

    std::vector<Slot> m_slots;
    unsigned m_generation = 0;
};

}  // namespace xq::opponent
