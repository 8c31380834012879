#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "opponent/move_history.h"
#include "opponent/tactics.h"
#include "opponent/variation.h"

namespace xq::opponent {

/// No side of a possible position has more moves: 4 x 17 + 2 x 8 + 5 x 3 + 5 x 4 is 119.
inline constexpr int MAX_MOVES = 128;

/// Hands out a position's moves, the most promising first. Most nodes are done after a move or two, so
/// each group is generated only when its turn comes.
class MovePicker {
public:
    /// Every move: `first`, sound captures, killers, other quiet moves, losing captures.
    MovePicker(const Variation& line, const MoveHistory& history, int ply, PackedMove first);

    /// Sound captures only.
    MovePicker(const Variation& line, const MoveHistory& history);

    /// `PackedMove::None` at the end. The moves keep the pieces' rules but may leave the king in check.
    PackedMove next();

    /// Drops the quiet moves still to come, except those that may give check.
    void skipQuiets();

    /// False only for a move that cannot.
    bool mayGiveCheck(PackedMove mv);

private:
    enum class Stage { First, Captures, Killers, Quiets, LosingCaptures };

    class Queue {
    public:
        void push(PackedMove mv, int priority) {
            m_entries[m_size++] = {mv, static_cast<std::int16_t>(priority)};
        }
        bool empty() const { return m_size == 0; }
        PackedMove popBest();

        template <class Predicate>
        void keepOnly(Predicate wanted);

    private:
        struct Entry {
            PackedMove move;
            std::int16_t priority;
        };

        int m_size = 0;
        std::array<Entry, MAX_MOVES> m_entries;
    };

    void enterNextStage();
    void queueCaptures();
    void queueKillers();
    void queueQuiets();

    const Variation& m_line;
    const MoveHistory& m_history;
    int m_ply = 0;
    PackedMove m_first = PackedMove::None;
    MoveHistory::Killers m_killers{};
    Stage m_stage = Stage::First;
    Stage m_lastStage;
    bool m_skipQuiets = false;
    std::optional<CheckFilter> m_checks;  ///< made when first needed
    Queue m_queue;
    Queue m_losingCaptures;
};

}  // namespace xq::opponent
