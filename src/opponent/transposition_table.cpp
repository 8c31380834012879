#include "opponent/transposition_table.h"

namespace xq::opponent {
namespace {

std::uint32_t signatureOf(Key key) {
    return key >> 32;
}

/// The table counts a mate from the position itself, which may turn up at any distance from the root.
Score withMateNearer(Score score, int plies) {
    if (!isDecisive(score)) return score;
    return score > 0 ? score + plies : score - plies;
}

}  // namespace

std::optional<Finding> TranspositionTable::find(Key key, int ply) const {
    const Slot& slot = m_slots[indexOf(key)];
    if (slot.signature != signatureOf(key) || slot.bound == Bound::None) return std::nullopt;
    return Finding{slot.move, withMateNearer(slot.score, -ply), slot.staticScore, slot.depth, slot.bound};
}

void TranspositionTable::store(Key key, int ply, const Finding& finding) {
    constexpr int DEPTH_WORTH_KEEPING = 3;
    Slot& slot = m_slots[indexOf(key)];
    const bool muchDeeper =
        slot.generation == generation() && slot.depth > finding.depth + DEPTH_WORTH_KEEPING;
    if (muchDeeper && finding.bound != Bound::Exact) return;

    if (finding.move != PackedMove::None || slot.signature != signatureOf(key)) slot.move = finding.move;
    slot.signature = signatureOf(key);
    slot.score = withMateNearer(finding.score, ply);
    slot.staticScore = finding.staticScore;
    slot.depth = finding.depth;
    slot.bound = finding.bound;
    slot.generation = generation();
}

}  // namespace xq::opponent
