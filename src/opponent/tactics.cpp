/*
 * Judges a move from the board as it stands before the move, so that the search can sort or drop
 * it without playing it. `tradeGain` asks `Defenders` whether the mover could be recaptured,
 * counting the square it leaves as empty. `CheckFilter` gathers the enemy king's lines once, for
 * many cheap tests, and holds only for that position.
 */
#include "opponent/tactics.h"

#include "rules/geometry.h"

namespace xq::opponent {
namespace {

/// The pieces of one side that could capture on the destination of an enemy move.
class Defenders {
public:
    Defenders(const Cells& cells, PackedMove mv)
        : m_cells(cells), m_vacated(SRC(mv)), m_target(DST(mv)), m_side(opposite(sideOf(cells[SRC(mv)]))) {}

    bool any() const { return byPawn() || byGuard() || byKnight() || alongLines(); }

private:
    bool stands(PieceKind kind, int step) const {
        return m_cells[m_target + step] == pieceCode(m_side, kind);
    }
    bool isFree(int step) const { return m_cells.isEmpty(m_target + step) || m_target + step == m_vacated; }

    bool byPawn() const {
        // A step back from the target finds the pawn whose step forward would reach it.
        if (stands(PIECE_PAWN, m_target - SQUARE_FORWARD(m_target, m_side))) return true;
        return AWAY_HALF(m_target, m_side) && (stands(PIECE_PAWN, -1) || stands(PIECE_PAWN, 1));
    }

    bool byGuard() const {
        if (AWAY_HALF(m_target, m_side)) return false;
        for (const int step : ADVISOR_DELTA) {
            if (stands(PIECE_BISHOP, 2 * step) && isFree(step)) return true;
            if (stands(PIECE_ADVISOR, step) && IN_FORT(m_target)) return true;
        }
        return IN_FORT(m_target) && KING_SPAN(m_cells.king(m_side), m_target);
    }

    bool byKnight() const {
        for (const Square256 knight : m_cells.pieces(pieceCode(m_side, PIECE_KNIGHT))) {
            // Where no jump fits, KNIGHT_PIN gives the knight's own square, which is occupied, so
            // the test fails.
            if (isFree(KNIGHT_PIN(knight, m_target) - m_target)) return true;
        }
        return false;
    }

    bool alongLines() const {
        const std::array<Sight, 4> sights = m_cells.sights(m_target);
        for (int direction = 0; direction < 4; ++direction) {
            Sight sight = sights[direction];
            if (sight.first == m_vacated || sight.second == m_vacated) sight = pastVacated(sight, direction);
            if (stands(PIECE_ROOK, sight.first - m_target) || stands(PIECE_CANNON, sight.second - m_target))
                return true;
        }
        return false;
    }

    Sight pastVacated(Sight sight, int direction) const {
        // If A moves away and B and C stand behind it, (A, B) becomes (B, C); if B stands before
        // A, (B, A) becomes (B, C).
        const Sight beyond = m_cells.sights(m_vacated)[direction];
        return sight.first == m_vacated ? beyond : Sight{sight.first, beyond.first};
    }

    const Cells& m_cells;
    Square256 m_vacated;
    Square256 m_target;
    Side m_side;
};

}  // namespace

Score tradeGain(const Cells& cells, PackedMove mv) {
    // A rook taking a protected knight gains 450 - 1000 = -550, an unprotected one 450.
    return tradeValue(cells[DST(mv)]) - (Defenders(cells, mv).any() ? tradeValue(cells[SRC(mv)]) : 0);
}

CheckFilter::CheckFilter(const Cells& cells, Side mover)
    : m_cells(cells), m_king(cells.king(opposite(mover))), m_kingLines(linesThrough(m_king)) {
    for (const PieceKind kind : {PIECE_ROOK, PIECE_CANNON}) {
        // A king on file 7, rank 3 sets bits 7 and 19, a rook on file 7, rank 9 bits 7 and 25; bit
        // 7 remains. Pieces in between are ignored, which can only let more moves through.
        for (const Square256 sq : cells.pieces(pieceCode(mover, kind)))
            m_aimedLines |= m_kingLines & linesThrough(sq);
    }
}

}  // namespace xq::opponent
