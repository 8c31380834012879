#include "opponent/engine.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "opponent/tree_search.h"

namespace xq::opponent {
namespace {

constexpr int MAX_DEPTH = 64;

struct RootMove {
    PackedMove move;
    Score score = 0;

    /// A random liking for the move, fixed for one search. It is all that randomness does, so the move
    /// played is never worse than the best by more than the largest liking.
    Score liking = 0;

    /// The score by which moves are compared. Mates are not a matter of taste.
    Score appeal() const { return isDecisive(score) ? score : score + liking; }

    /// The score that this move has to exceed to be preferred to `rival`.
    Score scoreToBeat(const RootMove& rival) const {
        return rival.appeal() - (isDecisive(rival.score) ? 0 : liking);
    }
};

Score largestLiking(Randomness randomness) {
    switch (randomness) {
        case Randomness::None: return 0;
        case Randomness::Small: return 16;
        case Randomness::Medium: return 45;
    }
    return 0;
}

/// The legal moves without the long chases, unless there is nothing else. Mates are scored already.
std::vector<RootMove> playableMoves(Postion position) {
    std::vector<RootMove> allowed;
    std::vector<RootMove> refused;
    for (const PackedMove mv : position.generateMoves()) {
        if (!position.makeMove(mv)) continue;
        if (position.checkLoop()) {
            refused.push_back({mv});
            continue;
        }
        allowed.push_back({mv, position.isMate() ? mateIn(1) : 0});
        position.undoMakeMove();
    }
    return allowed.empty() ? refused : allowed;
}

/// Iterative deepening over the root moves, the best of which is always kept in front.
class RootSearch {
public:
    RootSearch(TreeSearch& tree, std::vector<RootMove> moves) : m_tree(tree), m_moves(std::move(moves)) {}

    SearchResult run() {
        glance();
        int depth = 0;
        while (!isSettled(depth) && deepenTo(depth + 1)) ++depth;
        return {best().move, best().score, depth, m_tree.nodes()};
    }

private:
    RootMove& best() { return m_moves.front(); }

    /// Gives even the shortest search a sensible move to fall back on.
    void glance() {
        for (RootMove& root : m_moves) {
            const Score guess = m_tree.glanceAtRootMove(root.move);
            if (!isWin(root.score)) root.score = guess;
        }
        std::ranges::stable_sort(m_moves, std::greater{}, &RootMove::appeal);
    }

    /// Pruning can hide a quicker mate, so the search goes well past the length of the one it has found.
    bool isSettled(int depth) {
        if (best().score == mateIn(1) || depth == MAX_DEPTH) return true;
        return isDecisive(best().score) && depth >= 2 * (MATE - std::abs(best().score));
    }

    /// False if cut short. What was found until then still counts: it is deeper than what was known.
    bool deepenTo(int depth) {
        if (!rescoreBest(depth)) return false;
        for (auto root = m_moves.begin() + 1; root != m_moves.end(); ++root) {
            const Window window{.alpha = root->scoreToBeat(best())};
            const auto score = m_tree.searchRootMove(root->move, root - m_moves.begin(), depth, window);
            if (!score) return false;
            if (*score <= window.alpha) continue;
            root->score = *score;
            std::rotate(m_moves.begin(), root, root + 1);
        }
        return true;
    }

    /// The score seldom moves far from one depth to the next, so a narrow window is tried first.
    bool rescoreBest(int depth) {
        constexpr Score ASPIRATION = 40;
        const bool steady = depth >= 4 && !isDecisive(best().score);
        Window window = steady ? Window{best().score - ASPIRATION, best().score + ASPIRATION} : Window{};
        while (const auto score = m_tree.searchRootMove(best().move, 0, depth, window)) {
            if (*score <= window.alpha) {
                window.alpha = -INFINITE_SCORE;
            } else if (*score >= window.beta) {
                window.beta = INFINITE_SCORE;
            } else {
                best().score = *score;
                return true;
            }
        }
        return false;
    }

    TreeSearch& m_tree;
    std::vector<RootMove> m_moves;
};

}  // namespace

SearchResult Engine::search(const Postion& game, const SearchRequest& request, const std::stop_token& stop) {
    std::vector<RootMove> moves = playableMoves(game);
    if (moves.empty()) return {.score = matedIn(0)};

    std::uniform_int_distribution<Score> liking(0, largestLiking(request.randomness));
    for (RootMove& root : moves) root.liking = liking(m_random);

    m_table.age();
    Variation line(game);
    TreeSearch tree(line, m_table, m_history, request.nodes, stop);
    return RootSearch(tree, std::move(moves)).run();
}

}  // namespace xq::opponent
