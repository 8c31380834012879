#include "opponent/variation.h"

#include <algorithm>

namespace xq::opponent {
namespace {

/// Spreads small numbers over all 64 bits by multiplying and folding.
constexpr Key scramble(Key number) {
    for (int round = 0; round < 3; ++round) {
        number *= 0x9E3779B97F4A7C15;  // 2^64 over the golden ratio
        number ^= number >> 29;
    }
    return number;
}

constexpr Key TURN_KEY = scramble(1);

/// The row of `PieceCode::None` stays zero.
constexpr auto PIECE_KEYS = [] {
    std::array<std::array<Key, 256>, PIECE_CODE_LIMIT> keys{};
    for (int piece = 1; piece < PIECE_CODE_LIMIT; ++piece) {
        for (int sq = 0; sq < 256; ++sq) keys[piece][sq] = scramble(256 * piece + sq);
    }
    return keys;
}();

Key keyOf(PieceCode piece, Square256 sq) {
    return PIECE_KEYS[toInt(piece)][toInt(sq)];
}

Key keyOf(const Postion& position) {
    Key key = position.sdPlayer() == SIDE_BLACK ? TURN_KEY : 0;
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        for (const Square256 sq : position.squares().pieces(side)) key ^= keyOf(position.squares()[sq], sq);
    }
    return key;
}

}  // namespace

Variation::Variation(const Postion& game) : m_position(game) {
    while (!m_position.moves().empty()) m_position.undoMakeMove();
    m_steps.reserve(game.moveNum() + MAX_PLY + 1);
    m_steps.push_back({.key = keyOf(m_position), .tally = Tally(cells()), .inCheck = m_position.checked()});
    for (const PackedMove mv : game.moves()) play(mv);
}

Key Variation::keyAfter(PackedMove mv) const {
    const PieceCode piece = cells()[SRC(mv)];
    return key() ^ TURN_KEY ^ keyOf(piece, SRC(mv)) ^ keyOf(piece, DST(mv)) ^
           keyOf(cells()[DST(mv)], DST(mv));
}

bool Variation::play(PackedMove mv) {
    const Key nextKey = keyAfter(mv);
    const std::optional<MadeMove> made = m_position.makeMove(mv);
    if (!made) return false;

    Step& step = m_steps.emplace_back(now());
    step.key = nextKey;
    step.tally.move(cells()[DST(mv)], mv, made->captured);
    step.move = mv;
    step.inCheck = made->check;
    step.reversible = made->captured == PieceCode::None ? step.reversible + 1 : 0;
    step.chases = chasesByReturning();
    return true;
}

void Variation::takeBack() {
    m_position.undoMakeMove();
    m_steps.pop_back();
}

void Variation::pass() {
    m_position.changeSide();
    m_steps.push_back({.key = key() ^ TURN_KEY, .tally = tally()});
}

void Variation::takeBackPass() {
    m_position.changeSide();
    m_steps.pop_back();
}

/// Judges a cycle at its first repeat by how `Postion::checkLoop` will end it: the side that harasses
/// has to give way. So its own repeat is forbidden, and its victim's repeat settles nothing.
Repetition Variation::repetition() const {
    // Longer cycles are too rare to be worth the look at every node.
    constexpr int LONGEST_CYCLE = 32;
    for (int cycle = 4; cycle <= std::min(now().reversible, LONGEST_CYCLE); cycle += 2) {
        if (ago(cycle).key != key()) continue;

        if (alwaysChecked(0, cycle)) return Repetition::Forbidden;
        if (alwaysChecked(1, cycle)) return Repetition::None;
        if (now().chases) return Repetition::Forbidden;
        return ago(1).chases ? Repetition::None : Repetition::Draw;
    }
    return Repetition::None;
}

bool Variation::chasesByReturning() const {
    if (now().reversible < 3 || ago(1).inCheck) return false;
    const PackedMove mv = lastMove();
    return ago(2).move == MOVE(DST(mv), SRC(mv)) && m_position.canMove(MOVE(DST(mv), DST(ago(1).move)));
}

bool Variation::alwaysChecked(int firstAgo, int cycle) const {
    for (int plies = firstAgo; plies < cycle; plies += 2) {
        if (!ago(plies).inCheck) return false;
    }
    return true;
}

}  // namespace xq::opponent
