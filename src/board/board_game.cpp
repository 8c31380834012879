/*
 * Keeps two records of a game in step: the rules' position, which judges each move, and a map of
 * the individual pieces. A move reaches the map and the capture list only after the position has
 * accepted it. Undoing takes the last entry off that list to refill the point the move ended on.
 */
#include "board/board_game.h"

#include <set>

#include "base/log.h"
#include "rules/notation.h"

namespace xq {
namespace {

/// A piece has one sprite, so it can stand on one point only.
ChessMap90 withoutDoubles(ChessMap90 map) {
    std::set<PieceId> seen;
    for (int number = 1; number <= POINT_COUNT; ++number) {
        const Square90 point{number};
        // Empty points repeat freely, so they are passed over first. A piece named on points 5 and
        // 40 stays on 5, the lower number.
        if (map[point] == NOCHESS || seen.insert(map[point]).second) continue;
        log::warning("board: piece {} is named twice; point {} stays empty", toInt(map[point]), number);
        map.set(point, NOCHESS);
    }
    return map;
}

}  // namespace

void BoardGame::setUp(Side model, const ChessMap90& chess_map, bool redTurn) {
    m_map = withoutDoubles(chess_map);
    // The position is built from the cleaned map, not from `chess_map`, so that both start with
    // the same pieces.
    m_pos.fromFen(toFen(m_map, redTurn));
    m_pcList.clear();
    m_model = model;
    m_gameStart = true;
}

CapturedCounts BoardGame::capturedCounts() const {
    CapturedCounts counts;
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        for (const PieceKind kind : PIECE_KINDS) {
            const PieceCode code = pieceCode(side, kind);
            counts[code] = piece_id_num(code);
        }
    }
    for (const PieceId id : m_map) {
        if (id != NOCHESS) --counts[codeOf(id)];
    }
    return counts;
}

std::variant<MadeMove, MoveRefusal> BoardGame::makeMove(PackedMove mv, ChaseTest chaseTest) {
    if (!m_pos.legalMove(mv)) return MoveRefusal::AgainstRules;
    const std::optional<MadeMove> made = m_pos.makeMove(mv);
    if (!made) return MoveRefusal::LeavesKingInCheck;
    if (chaseTest == ChaseTest::Apply && m_pos.checkLoop()) return MoveRefusal::LongChase;

    const Square90 from = To90(SRC(mv));
    const Square90 to = To90(DST(mv));
    // Read before the next line overwrites the point. A move that captures nothing adds NOCHESS,
    // which keeps one entry per move for undoMove to pop.
    m_pcList.push_back(m_map[to]);
    m_map.set(to, m_map[from]);
    m_map.set(from, NOCHESS);
    return *made;
}

UndoneMove BoardGame::undoMove() {
    const UndoneMove undone = m_pos.undoMakeMove();
    const Square90 to = To90(DST(undone.move));
    m_map.set(To90(SRC(undone.move)), m_map[to]);
    m_map.set(to, m_pcList.back());
    m_pcList.pop_back();
    return undone;
}

}  // namespace xq
