#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "opponent/score.h"
#include "opponent/variation.h"

namespace xq::opponent {

/// Which quiet moves have refuted other positions, and so deserve an early try in this one.
class MoveHistory {
public:
    /// Merits stay between this and its negative.
    static constexpr int MAX_MERIT = 8192;

    /// The last two refutations at the same ply, then the last one of the same move.
    using Killers = std::array<PackedMove, 3>;

    int merit(const Cells& cells, PackedMove mv) const { return m_merits[indexOf(cells[SRC(mv)], mv)]; }

    Killers killers(const Variation& line, int ply) const {
        return {m_killers[ply][0], m_killers[ply][1], m_answers[lastMoveIndex(line)]};
    }

    void reward(const Variation& line, PackedMove mv, int ply, int depth) {
        if (m_killers[ply][0] != mv) m_killers[ply] = {mv, m_killers[ply][0]};
        m_answers[lastMoveIndex(line)] = mv;
        adjust(line.cells(), mv, stake(depth));
    }

    void punish(const Variation& line, PackedMove mv, int depth) { adjust(line.cells(), mv, -stake(depth)); }

private:
    static constexpr int SIZE = PIECE_CODE_LIMIT * 256;

    static int indexOf(PieceCode piece, PackedMove mv) { return 256 * toInt(piece) + toInt(DST(mv)); }
    static int lastMoveIndex(const Variation& line) {
        return indexOf(line.cells()[DST(line.lastMove())], line.lastMove());
    }
    static int stake(int depth) { return std::min(24 * depth * depth, MAX_MERIT / 6); }

    /// Each change also fades the old merit, so recent experience counts most.
    void adjust(const Cells& cells, PackedMove mv, int change) {
        std::int16_t& merit = m_merits[indexOf(cells[SRC(mv)], mv)];
        merit += change - merit * std::abs(change) / MAX_MERIT;
    }

    std::array<std::int16_t, SIZE> m_merits{};
    std::array<PackedMove, SIZE> m_answers{};
    std::array<std::array<PackedMove, 2>, MAX_PLY> m_killers{};
};

}  // namespace xq::opponent
