/*
 * Feeds a search node its moves in stages, so that an early cutoff spares generating the rest.
 * `next` drains one queue, then has `enterNextStage` refill it; captures that prove losing when
 * popped wait in a second queue for the last stage. Each stage reads the shared line when it
 * begins, so a move played must be taken back before the next call.
 */
#include "opponent/move_picker.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace xq::opponent {
namespace {

/// The biggest victim first, and for the same victim the smallest attacker.
int capturePriority(const Cells& cells, PackedMove mv) {
    // Different values lie at least 70 apart, and 16 * 70 = 1120 outweighs the dearest attacker's
    // 1000: rook takes advisor, 3200 - 1000 = 2200, comes before pawn takes pawn, 2080 - 130 =
    // 1950.
    return 16 * tradeValue(cells[DST(mv)]) - tradeValue(cells[SRC(mv)]);
}

}  // namespace

PackedMove MovePicker::Queue::popBest() {
    // The index rides in the low bits of the priority, so that the loop needs no branch.
    int best = std::numeric_limits<int>::min();
    for (int index = 0; index < m_size; ++index)
        best = std::max(best, m_entries[index].priority * MAX_MOVES + index);
    // As MAX_MOVES is a power of two, the mask finds the index under a negative priority too: -3 *
    // 128 + 5 = -379, and -379 & 127 = 5. The queue must not be empty.
    return std::exchange(m_entries[best & (MAX_MOVES - 1)], m_entries[--m_size]).move;
}

template <class Predicate>
void MovePicker::Queue::keepOnly(Predicate wanted) {
    const auto unwanted = [&](Entry entry) { return !wanted(entry.move); };
    m_size = std::remove_if(m_entries.begin(), m_entries.begin() + m_size, unwanted) - m_entries.begin();
}

MovePicker::MovePicker(const Variation& line, const MoveHistory& history, int ply, PackedMove first)
    : m_line(line), m_history(history), m_ply(ply), m_first(first), m_lastStage(Stage::LosingCaptures) {
    // It may be another position's move, if two keys have collided.
    if (line.position().legalMove(first)) m_queue.push(first, 0);
}

// `next` finds the queue empty and goes straight to the captures; losing ones are set aside but
// never handed out.
MovePicker::MovePicker(const Variation& line, const MoveHistory& history)
    : m_line(line), m_history(history), m_lastStage(Stage::Captures) {}

PackedMove MovePicker::next() {
    while (true) {
        while (!m_queue.empty()) {
            const PackedMove mv = m_queue.popBest();
            if (m_stage != Stage::Captures || !losesMaterial(m_line.cells(), mv)) return mv;
            m_losingCaptures.push(mv, capturePriority(m_line.cells(), mv));
        }
        if (m_stage == m_lastStage) return PackedMove::None;
        enterNextStage();
    }
}

void MovePicker::skipQuiets() {
    // Before the quiet stage the flag alone is enough, since `queueQuiets` heeds it.
    if (std::exchange(m_skipQuiets, true) || m_stage != Stage::Quiets) return;
    m_queue.keepOnly([this](PackedMove mv) { return mayGiveCheck(mv); });
}

bool MovePicker::mayGiveCheck(PackedMove mv) {
    if (!m_checks) m_checks.emplace(m_line.cells(), m_line.mover());
    return m_checks->mayGiveCheck(mv);
}

void MovePicker::enterNextStage() {
    m_stage = static_cast<Stage>(toInt(m_stage) + 1);
    switch (m_stage) {
        case Stage::First: break;
        case Stage::Captures: return queueCaptures();
        case Stage::Killers: return queueKillers();
        case Stage::Quiets: return queueQuiets();
        case Stage::LosingCaptures:
            if (!m_losingCaptures.empty()) m_queue = m_losingCaptures;
    }
}

void MovePicker::queueCaptures() {
    for (const PackedMove mv : m_line.position().generateCaptures()) {
        if (mv != m_first) m_queue.push(mv, capturePriority(m_line.cells(), mv));
    }
}

void MovePicker::queueKillers() {
    for (int index = 0; const PackedMove mv : m_history.killers(m_line, m_ply)) {
        // An unset killer equals an unset slot of `m_killers`, and at most two of the three slots
        // are filled by now, so the count rejects it too.
        const bool isNew = mv != m_first && std::ranges::count(m_killers, mv) == 0;
        if (!isNew || m_line.isCapture(mv) || !m_line.position().legalMove(mv)) continue;
        m_queue.push(mv, -index);
        m_killers[index++] = mv;
    }
}

void MovePicker::queueQuiets() {
    for (const PackedMove mv : m_line.position().generateMoves()) {
        const bool handedOut = m_line.isCapture(mv) || mv == m_first || std::ranges::count(m_killers, mv) > 0;
        if (handedOut || (m_skipQuiets && !mayGiveCheck(mv))) continue;
        m_queue.push(mv, m_history.merit(m_line.cells(), mv));
    }
}

}  // namespace xq::opponent
