#include "opponent/tree_search.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "opponent/move_picker.h"
#include "opponent/tactics.h"

namespace xq::opponent {
namespace {

/// The engine would rather play on a little worse than shuffle to and fro.
constexpr Score CONTEMPT = 15;

/// Worse than any loss of material that is still worth playing on with, yet better than being mated.
constexpr Score FORBIDDEN_REPEAT = 5000;

// How far the static score may be off, and up to which depth the search relies on that.
constexpr Score LEAD_MARGIN_PER_PLY = 90;
constexpr int LEAD_DEPTH = 6;
constexpr Score FUTILITY_MARGIN = 60;
constexpr Score FUTILITY_MARGIN_PER_PLY = 90;
constexpr int FUTILITY_DEPTH = 6;
constexpr Score CAPTURE_MARGIN = 180;
constexpr Score ESTIMATE_MARGIN = 180;

/// Reductions grow with the logarithms of both the depth and the move's place in the order.
const auto LOGARITHMS = [] {
    std::array<float, MAX_MOVES> table{};
    for (int number = 1; number < MAX_MOVES; ++number) table[number] = std::log(number);
    return table;
}();

int lateMoveReduction(int depth, int order) {
    return static_cast<int>(0.6F + 0.45F * LOGARITHMS[depth] * LOGARITHMS[order]);
}

/// Whether a score is so far above `beta` that a few plies will hardly bring it back.
bool isSafeLead(Score score, Score beta, int depth) {
    return depth <= LEAD_DEPTH && !isDecisive(beta) && score - beta >= LEAD_MARGIN_PER_PLY * depth;
}

}  // namespace

struct TreeSearch::Node {
    Window window;
    int depth;
    int ply;
    bool principal;  ///< on the line that both sides are expected to play
    bool inCheck;
    Score staticScore;
    bool improving;  ///< better than at the same side's last turn

    int searched = 0;
    Score best = -INFINITE_SCORE;
    PackedMove bestMove = PackedMove::None;

    void record(PackedMove mv, Score score) {
        ++searched;
        best = std::max(best, score);
        if (score <= window.alpha) return;
        window.alpha = score;
        bestMove = mv;
    }

    Bound bound() const {
        if (best >= window.beta) return Bound::AtLeast;
        return bestMove == PackedMove::None ? Bound::AtMost : Bound::Exact;
    }

    bool quietsAreFutile() const {
        // Not before a move has been found that avoids mate, or pruning would invent one.
        if (inCheck || depth > FUTILITY_DEPTH || isLoss(best)) return false;

        const int enoughMoves = (4 + depth * depth) * (improving ? 2 : 1);
        return searched >= enoughMoves ||
               staticScore + FUTILITY_MARGIN + FUTILITY_MARGIN_PER_PLY * depth <= window.alpha;
    }

    int reduction(int merit) const {
        if (depth < 3 || searched < 2 || inCheck) return 0;
        const int plies =
            lateMoveReduction(depth, searched) + !improving - principal - 2 * merit / MoveHistory::MAX_MERIT;
        return std::clamp(plies, 0, depth - 2);
    }
};

TreeSearch::TreeSearch(Variation& line, TranspositionTable& table, MoveHistory& history,
                       std::uint64_t nodeLimit, std::stop_token stop)
    : m_line(line), m_table(table), m_history(history), m_nodeLimit(nodeLimit), m_stop(std::move(stop)) {
    m_staticScores[0] = line.evaluate();
}

std::optional<Score> TreeSearch::searchRootMove(PackedMove mv, int order, int depth, Window window) {
    m_rootDepth = depth;
    const bool capture = m_line.isCapture(mv);
    m_line.play(mv);
    const bool late = depth >= 3 && order >= 3 && !capture && !m_line.inCheck();
    const int reduction = late ? std::clamp(lateMoveReduction(depth, order) - 1, 0, depth - 2) : 0;
    const Score score = searchReply(window, depth, 0, order, reduction);
    m_line.takeBack();
    if (m_halted) return std::nullopt;
    return score;
}

Score TreeSearch::glanceAtRootMove(PackedMove mv) {
    ++m_nodes;
    m_line.play(mv);
    Score threat = 0;
    for (const PackedMove reply : m_line.position().generateCaptures()) {
        threat = std::max(threat, tradeGain(m_line.cells(), reply));
    }
    const Score score = -(m_line.evaluate() + threat);
    m_line.takeBack();
    return score;
}

Score TreeSearch::search(Window window, int depth, int ply) {
    if (depth <= 0) return quiesce(window, ply);
    if (!visit()) return 0;
    if (const auto score = scoreWithoutSearch(window, ply)) return *score;

    const bool principal = window.isWide();
    const bool inCheck = m_line.inCheck();
    if (!principal && !inCheck) {
        // Most replies to a bad move end here, before the costly look into the table and evaluation.
        const Score atLeast = m_line.estimate() - ESTIMATE_MARGIN;
        if (isSafeLead(atLeast, window.beta, depth)) return atLeast;
    }

    const std::optional<Finding> known = m_table.find(m_line.key(), ply);
    if (known && !principal && known->depth >= depth && known->settles(window.alpha, window.beta))
        return known->score;

    const Score staticScore = m_staticScores[ply] = known ? known->staticScore : m_line.evaluate();
    Node node{.window = window,
              .depth = depth,
              .ply = ply,
              .principal = principal,
              .inCheck = inCheck,
              .staticScore = staticScore,
              .improving = ply < 2 || staticScore > m_staticScores[ply - 2]};
    if (const auto score = scoreIfFarAhead(node)) return *score;

    // With no move to try first, a deep search is costly; a shallower one finds that move for next time.
    const PackedMove first = known ? known->move : PackedMove::None;
    if (first == PackedMove::None && depth >= 4) --node.depth;

    searchMoves(node, first);
    if (m_halted) return 0;
    if (node.searched == 0) return matedIn(ply);  // a stalemate is lost as well

    m_table.store(m_line.key(), ply, {node.bestMove, node.best, staticScore, node.depth, node.bound()});
    return node.best;
}

/// Plays out the captures, since the evaluation means little in the middle of a trade.
Score TreeSearch::quiesce(Window window, int ply) {
    if (!visit()) return 0;
    if (const auto score = scoreWithoutSearch(window, ply)) return *score;

    const bool inCheck = m_line.inCheck();
    const Score standing = inCheck ? matedIn(ply) : standingScore(window);
    if (standing >= window.beta) return standing;

    Score best = standing;
    MovePicker picker =
        inCheck ? MovePicker(m_line, m_history, ply, PackedMove::None) : MovePicker(m_line, m_history);
    for (PackedMove mv = picker.next(); mv != PackedMove::None; mv = picker.next()) {
        window.alpha = std::max(window.alpha, best);
        if (!isLoss(best) && isNeedless(mv, window.alpha - standing)) continue;
        if (!m_line.play(mv)) continue;
        best = std::max(best, -quiesce(window.forOpponent(), ply + 1));
        m_line.takeBack();
        if (best >= window.beta || m_halted) break;
    }
    return best;
}

/// Counts a node, unless the search has to end.
bool TreeSearch::visit() {
    m_halted = m_nodes >= m_nodeLimit || m_stop.stop_requested();
    if (!m_halted) ++m_nodes;
    return !m_halted;
}

inline std::optional<Score> TreeSearch::scoreWithoutSearch(Window window, int ply) const {
    switch (m_line.repetition()) {
        case Repetition::Draw: return ply % 2 == 0 ? -CONTEMPT : CONTEMPT;
        case Repetition::Forbidden: return FORBIDDEN_REPEAT;
        case Repetition::None: break;
    }
    if (ply >= MAX_PLY - 1) return m_line.evaluate();

    // No mate from here can be nearer than one that is already known.
    if (matedIn(ply) >= window.beta) return matedIn(ply);
    if (mateIn(ply + 1) <= window.alpha) return mateIn(ply + 1);
    return std::nullopt;
}

std::optional<Score> TreeSearch::scoreIfFarAhead(const Node& node) {
    if (node.principal || node.inCheck || node.staticScore < node.window.beta || isDecisive(node.window.beta))
        return std::nullopt;
    if (isSafeLead(node.staticScore, node.window.beta, node.depth)) return node.staticScore;
    return scoreByPassing(node);
}

/// The null move: a side that stays ahead even if it passes needs no full search. With few pieces left
/// every move may do harm, and the argument fails.
std::optional<Score> TreeSearch::scoreByPassing(const Node& node) {
    constexpr int LEAST_FORCE = 6;
    const bool justPassed = m_line.lastMove() == PackedMove::None;
    if (node.depth < 2 || justPassed || m_line.tally().force(m_line.mover()) < LEAST_FORCE)
        return std::nullopt;

    const int reduction = 3 + node.depth / 4;
    m_line.pass();
    const Score score = -search(node.window.forOpponent(), node.depth - 1 - reduction, node.ply + 1);
    m_line.takeBackPass();
    if (score < node.window.beta) return std::nullopt;
    return isWin(score) ? node.window.beta : score;
}

void TreeSearch::searchMoves(Node& node, PackedMove first) {
    std::array<PackedMove, MAX_MOVES> failedQuiets;
    int failures = 0;

    MovePicker picker(m_line, m_history, node.ply, first);
    for (PackedMove mv = picker.next(); mv != PackedMove::None; mv = picker.next()) {
        if (!tryMove(node, mv, picker)) continue;
        if (m_halted) return;
        if (node.bound() == Bound::AtLeast) break;
        if (!m_line.isCapture(mv)) failedQuiets[failures++] = mv;
    }

    if (node.bound() != Bound::AtLeast || m_line.isCapture(node.bestMove)) return;
    m_history.reward(m_line, node.bestMove, node.ply, node.depth);
    for (const PackedMove mv : std::span(failedQuiets).first(failures))
        m_history.punish(m_line, mv, node.depth);
}

/// Searches a move and records its score. False if the move is illegal or not worth a search.
bool TreeSearch::tryMove(Node& node, PackedMove mv, MovePicker& picker) {
    const bool quiet = !m_line.isCapture(mv);
    const bool futile = quiet && node.quietsAreFutile();
    if (futile) {
        picker.skipQuiets();
        if (!picker.mayGiveCheck(mv)) return false;
    }

    if (node.depth > 1) m_table.prefetch(m_line.keyAfter(mv));
    const int merit = m_history.merit(m_line.cells(), mv);
    if (!m_line.play(mv)) return false;
    const bool forcing = m_line.inCheck();
    const bool worthwhile = forcing || !futile;
    if (worthwhile) {
        const int reduction = quiet && !forcing ? node.reduction(merit) : 0;
        node.record(mv, searchReply(node.window, node.depth, node.ply, node.searched, reduction));
    }
    m_line.takeBack();
    return worthwhile;
}

/// Scores the move just played from a node at `depth` and `ply`. Every move but the first is expected to
/// be worse, which a narrow and perhaps shallower search proves cheaply; only a surprise is searched in full.
Score TreeSearch::searchReply(Window window, int depth, int ply, int order, int reduction) {
    const bool extend = m_line.inCheck() && ply < 2 * m_rootDepth;
    const int fullDepth = extend ? depth : depth - 1;
    const auto searchWith = [&](Window bounds, int plies) {
        return -search(bounds.forOpponent(), plies, ply + 1);
    };
    if (order == 0) return searchWith(window, fullDepth);

    const Window narrow = Window::above(window.alpha);
    Score score = searchWith(narrow, fullDepth - reduction);
    if (score > window.alpha && reduction > 0) score = searchWith(narrow, fullDepth);
    if (score > window.alpha && score < window.beta) score = searchWith(window, fullDepth);
    return score;
}

/// The static score, or only a bound on it where the cheap estimate lies far outside the window.
Score TreeSearch::standingScore(Window window) const {
    const Score guess = m_line.estimate();
    if (guess - ESTIMATE_MARGIN >= window.beta) return guess - ESTIMATE_MARGIN;
    if (guess + ESTIMATE_MARGIN <= window.alpha) return guess + ESTIMATE_MARGIN;
    return m_line.evaluate();
}

/// For the quiescence search: a capture too small to make up the deficit, or yet another way out of check.
bool TreeSearch::isNeedless(PackedMove mv, Score deficit) const {
    if (m_line.inCheck()) return !m_line.isCapture(mv);
    return tradeValue(m_line.cells()[DST(mv)]) + CAPTURE_MARGIN <= deficit;
}

}  // namespace xq::opponent
