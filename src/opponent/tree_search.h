#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>

#include "opponent/move_history.h"
#include "opponent/transposition_table.h"
#include "opponent/variation.h"

namespace xq::opponent {

class MovePicker;

/// Scores at or below `alpha` and at or above `beta` need not be exact: one side has better elsewhere.
struct Window {
    Score alpha = -INFINITE_SCORE;
    Score beta = INFINITE_SCORE;

    /// The cheapest window, which only tells whether a score is above `score`.
    static Window above(Score score) { return {score, score + 1}; }

    Window forOpponent() const { return {-beta, -alpha}; }
    bool isWide() const { return beta - alpha > 1; }
};

/// The principal-variation search below the root, for one request. It depends on no clock, so the same
/// node limit always gives the same result.
class TreeSearch {
public:
    TreeSearch(Variation& line, TranspositionTable& table, MoveHistory& history, std::uint64_t nodeLimit,
               std::stop_token stop);

    /// The worth of a legal root move to its player, `depth` plies deep. `order` is its place among the
    /// root moves, from 0. None if the search was cut short.
    std::optional<Score> searchRootMove(PackedMove mv, int order, int depth, Window window);

    /// A guess at the same from that one position. Always answers.
    Score glanceAtRootMove(PackedMove mv);

    std::uint64_t nodes() const { return m_nodes; }

private:
    struct Node;

    Score search(Window window, int depth, int ply);
    Score quiesce(Window window, int ply);

    bool visit();
    std::optional<Score> scoreWithoutSearch(Window window, int ply) const;
    std::optional<Score> scoreIfFarAhead(const Node& node);
    std::optional<Score> scoreByPassing(const Node& node);

    void searchMoves(Node& node, PackedMove first);
    bool tryMove(Node& node, PackedMove mv, MovePicker& picker);
    Score searchReply(Window window, int depth, int ply, int order, int reduction);
    Score standingScore(Window window) const;
    bool isNeedless(PackedMove mv, Score deficit) const;

    Variation& m_line;
    TranspositionTable& m_table;
    MoveHistory& m_history;
    std::uint64_t m_nodeLimit;
    std::stop_token m_stop;

    std::uint64_t m_nodes = 0;
    bool m_halted = false;  ///< once set, every score on its way up is meaningless
    int m_rootDepth = 0;
    std::array<Score, MAX_PLY> m_staticScores{};
};

}  // namespace xq::opponent
