#include "opponent/transposition_table.h"

#include <memory>

#include <sys/mman.h>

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

/// Probes land anywhere in the table, and with small pages nearly each would wait for the page tables too.
/// Only a hint, for memory that has not been touched yet.
void preferHugePages(void* memory, std::size_t bytes) {
    constexpr std::size_t HUGE_PAGE = 2 << 20;
    if (std::align(HUGE_PAGE, HUGE_PAGE, memory, bytes))
        madvise(memory, bytes - bytes % HUGE_PAGE, MADV_HUGEPAGE);
}

}  // namespace

TranspositionTable::TranspositionTable(int sizeBits) {
    const std::size_t size = std::size_t{1} << sizeBits;
    m_slots.reserve(size);
    preferHugePages(m_slots.data(), size * sizeof(Slot));
    m_slots.resize(size);
}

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
