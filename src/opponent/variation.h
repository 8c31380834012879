#pragma once

#include <cstdint>
#include <vector>

#include "opponent/evaluation.h"
#include "rules/postion.h"

namespace xq::opponent {

/// Identifies a position, up to a negligible chance of collision.
using Key = std::uint64_t;

enum class Repetition {
    None,
    Draw,
    Forbidden,  ///< the side that has just moved keeps checking or chasing
};

/// The game so far and the moves that the search is trying after it. Adds to `Postion` what only the
/// search needs: keys, repetitions, passing, and the running part of the evaluation.
class Variation {
public:
    explicit Variation(const Postion& game);

    /// False, with nothing changed, if `Postion::makeMove` refuses the move.
    bool play(PackedMove mv);
    void takeBack();

    /// Lets the other side move twice. Not while in check.
    void pass();
    void takeBackPass();

    const Postion& position() const { return m_position; }
    const Cells& cells() const { return m_position.squares(); }
    Side mover() const { return m_position.sdPlayer(); }
    bool isCapture(PackedMove mv) const { return !cells().isEmpty(DST(mv)); }

    Key key() const { return now().key; }
    Key keyAfter(PackedMove mv) const;
    bool inCheck() const { return now().inCheck; }
    const Tally& tally() const { return now().tally; }

    /// `PackedMove::None` after a pass and at the start.
    PackedMove lastMove() const { return now().move; }

    Score estimate() const { return opponent::estimate(tally(), mover()); }
    Score evaluate() const { return opponent::evaluate(cells(), tally(), mover()); }
    Repetition repetition() const;

private:
    /// A position, and how it was reached.
    struct Step {
        Key key = 0;
        Tally tally;
        PackedMove move = PackedMove::None;
        bool inCheck = false;
        bool chases = false;  ///< the move went back where it came from, to attack the piece that fled
        int reversible = 0;   ///< plies since the last capture or pass
    };

    const Step& now() const { return m_steps.back(); }
    const Step& ago(int plies) const { return m_steps[m_steps.size() - 1 - plies]; }
    bool chasesByReturning() const;
    bool alwaysChecked(int firstAgo, int cycle) const;

    Postion m_position;
    std::vector<Step> m_steps;
};

}  // namespace xq::opponent
