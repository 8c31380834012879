#include "opponent/move_picker.h"

#include <algorithm>
#include <span>
#include <utility>

#include "opponent/tactics.h"

namespace xq::opponent {
namespace {

PackedMove moveOf(std::int32_t entry) {
    return static_cast<PackedMove>(entry & 0xFFFF);
}

/// The biggest victim first, and for the same victim the smallest attacker.
int capturePriority(const Cells& cells, PackedMove mv) {
    return 16 * tradeValue(cells[DST(mv)]) - tradeValue(cells[SRC(mv)]);
}

}  // namespace

PackedMove MovePicker::Queue::popBest() {
    const auto entries = std::span(m_entries).first(m_size--);
    std::int32_t best = entries.front();
    for (const std::int32_t entry : entries) best = std::max(best, entry);
    *std::ranges::find(entries, best) = entries.back();
    return moveOf(best);
}

template <class Predicate>
void MovePicker::Queue::keepOnly(Predicate wanted) {
    const auto unwanted = [&](std::int32_t entry) { return !wanted(moveOf(entry)); };
    m_size = std::remove_if(m_entries.begin(), m_entries.begin() + m_size, unwanted) - m_entries.begin();
}

MovePicker::MovePicker(const Variation& line, const MoveHistory& history, int ply, PackedMove first)
    : m_line(line), m_history(history), m_ply(ply), m_first(first), m_lastStage(Stage::LosingCaptures) {
    // It may be another position's move, if two keys have collided.
    if (line.position().legalMove(first)) m_queue.push(first, 0);
}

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
    if (std::exchange(m_skipQuiets, true) || m_stage != Stage::Quiets) return;
    m_queue.keepOnly([king = m_line.enemyKing()](PackedMove mv) { return mayGiveCheck(mv, king); });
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
        const bool isNew = mv != m_first && std::ranges::count(m_killers, mv) == 0;
        if (!isNew || m_line.isCapture(mv) || !m_line.position().legalMove(mv)) continue;
        m_queue.push(mv, -index);
        m_killers[index++] = mv;
    }
}

void MovePicker::queueQuiets() {
    const Square256 king = m_line.enemyKing();
    for (const PackedMove mv : m_line.position().generateMoves()) {
        const bool handedOut = m_line.isCapture(mv) || mv == m_first || std::ranges::count(m_killers, mv) > 0;
        if (handedOut || (m_skipQuiets && !mayGiveCheck(mv, king))) continue;
        m_queue.push(mv, m_history.merit(m_line.cells(), mv));
    }
}

}  // namespace xq::opponent
