#pragma once

#include <array>
#include <cstdint>

#include "opponent/score.h"
#include "opponent/weights.h"
#include "rules/cells.h"

namespace xq::opponent {

/// The part of the evaluation that depends on each piece alone, and so can follow the moves step by step.
class Tally {
public:
    Tally() = default;
    explicit Tally(const Cells& cells);

    void move(PieceCode piece, PackedMove mv, PieceCode captured);

    int count(Side side, PieceKind kind) const { return m_counts[toInt(pieceCode(side, kind))]; }

    /// The weight of a side's rooks, knights and cannons: `FULL_FORCE` at the start.
    int force(Side side) const {
        return 6 * count(side, PIECE_ROOK) + 3 * (count(side, PIECE_KNIGHT) + count(side, PIECE_CANNON));
    }
    static constexpr int FULL_FORCE = 24;

    /// Red's material and placement minus black's.
    Tapered balance() const { return m_balance; }

private:
    Tapered m_balance;
    std::array<std::uint8_t, PIECE_CODE_LIMIT> m_counts{};
};

/// A cheap guess at `evaluate`, from material and placement alone.
Score estimate(const Tally& tally, Side mover);

/// The worth of a quiet position to `mover`. Both kings must be on the board.
Score evaluate(const Cells& cells, const Tally& tally, Side mover);

}  // namespace xq::opponent
