// How the pieces move: tested for one move, generated for a side, and traced backwards from a king.

#include "rules/geometry.h"
#include "rules/postion.h"

namespace xq {
namespace {

// Tests a rook's or cannon's move by counting the pieces strictly between the two squares. A
// cannon that captures needs exactly one; a rook, or a cannon going to an empty square, needs
// none. From the standard start, red's cannon on 164 may take the knight on 52, because in steps
// of -16 it passes one piece, on 84.
bool slideAllowed(const Cells& cells, Square256 src, Square256 dst, PieceKind kind) {
    if (!SAME_RANK(src, dst) && !SAME_FILE(src, dst)) return false;

    const int step = (SAME_RANK(src, dst) ? 1 : 16) * (dst > src ? 1 : -1);
    int between = 0;
    // The squares must differ, or the walk would begin beyond its end. `moveAllowed` ensures this
    // by refusing a target that holds the mover's own piece.
    for (Square256 sq = src + step; sq != dst; sq = sq + step) between += cells.isEmpty(sq) ? 0 : 1;
    const bool needsScreen = kind == PIECE_CANNON && !cells.isEmpty(dst);
    return between == (needsScreen ? 1 : 0);
}

bool moveAllowed(const Cells& cells, Side side, PackedMove mv) {
    const Square256 src = SRC(mv);
    const Square256 dst = DST(mv);
    // An empty source belongs to neither side, so it is refused here too, before `kindOf` is asked
    // about it.
    if (!IN_BOARD(dst) || !belongsTo(cells[src], side) || belongsTo(cells[dst], side)) return false;

    switch (const PieceKind kind = kindOf(cells[src])) {
        case PIECE_KING: return IN_FORT(dst) && KING_SPAN(src, dst);
        case PIECE_ADVISOR: return IN_FORT(dst) && ADVISOR_SPAN(src, dst);
        case PIECE_BISHOP:
            return SAME_HALF(src, dst) && BISHOP_SPAN(src, dst) && cells.isEmpty(BISHOP_PIN(src, dst));
        // Any other step has the source for its leg, where the knight itself stands.
        case PIECE_KNIGHT: return cells.isEmpty(KNIGHT_PIN(src, dst));
        case PIECE_ROOK:
        case PIECE_CANNON: return slideAllowed(cells, src, dst, kind);
        case PIECE_PAWN:
            // The step forward is allowed in both halves, the steps sideways just beyond the
            // river. No case allows a step back.
            return dst == SQUARE_FORWARD(src, side) ||
                   (AWAY_HALF(dst, side) && (dst == src - 1 || dst == src + 1));
    }
    return false;
}

enum class Wanted { AllMoves, Captures };

// Appends the moves of one side to a list by the pieces' rules alone, so some may leave the king
// in check. It keeps references to the cells and the list, which must outlive it.
template <Wanted WANTED>
class Generator {
public:
    Generator(const Cells& cells, Side side, MoveList& moves)
        : m_cells(cells), m_side(side), m_moves(moves) {}

    void addAllPieces() {
        for (const Square256 src : m_cells.pieces(m_side)) addPiece(src, kindOf(m_cells[src]));
    }

    /// Faster than going by square, because the processor knows which kind comes next.
    template <PieceKind... KINDS>
    void addKinds() {
        (addKind<KINDS>(), ...);
    }

    // From `addKind` the kind is a constant, so inlining lets the switch shrink to a single case.
    // Rook and cannon share one walk and differ in their victim: the first piece in sight or the
    // second.
    [[gnu::always_inline]] void addPiece(Square256 src, PieceKind kind) {
        switch (kind) {
            case PIECE_KING: return addPalaceSteps(src, KING_DELTA);
            case PIECE_ADVISOR: return addPalaceSteps(src, ADVISOR_DELTA);
            case PIECE_BISHOP: return addElephant(src);
            case PIECE_KNIGHT: return addKnight(src);
            case PIECE_ROOK: return addSlides(src, &Sight::first);
            case PIECE_CANNON: return addSlides(src, &Sight::second);
            case PIECE_PAWN: return addPawn(src);
        }
    }

private:
    template <PieceKind KIND>
    void addKind() {
        for (const Square256 src : m_cells.pieces(pieceCode(m_side, KIND))) addPiece(src, KIND);
    }

    bool isEnemy(Square256 sq) const { return belongsTo(m_cells[sq], opposite(m_side)); }

    bool isTarget(Square256 sq) const {
        if constexpr (WANTED == Wanted::Captures) return isEnemy(sq);
        const bool own = belongsTo(m_cells[sq], m_side);
        // The single `&` evaluates both tests and so avoids a branch, as it does in `addStep`.
        return IN_BOARD(sq) & !own;
    }

    void addStep(Square256 src, Square256 dst, bool allowed = true) {
        const bool target = isTarget(dst);
        m_moves.addIf(allowed & target, MOVE(src, dst));
    }

    void addPalaceSteps(Square256 src, const std::array<int, 4>& steps) {
        for (const int step : steps) addStep(src, src + step, IN_FORT(src + step));
    }

    void addElephant(Square256 src) {
        for (const int step : ADVISOR_DELTA) {
            const Square256 eye = src + step;
            addStep(src, eye + step, HOME_HALF(eye, m_side) && m_cells.isEmpty(eye));
        }
    }

    void addKnight(Square256 src) {
        for (int leg = 0; leg < 4; ++leg) {
            // One leg serves two moves: a piece at -16 rules out both -33 and -31.
            const bool free = m_cells.isEmpty(src + KING_DELTA[leg]);
            for (const int step : KNIGHT_DELTA[leg]) addStep(src, src + step, free);
        }
    }

    void addSlides(Square256 src, Square256 Sight::*victim) {
        const std::array<Sight, 4> sights = m_cells.sights(src);
        for (int direction = 0; direction < 4; ++direction) {
            const Sight& sight = sights[direction];
            if constexpr (WANTED == Wanted::AllMoves) {
                const int step = KING_DELTA[direction];
                // `sight.first` is the only bound of this walk, so it must end the line even where
                // no piece stands in the way.
                for (Square256 dst = src + step; dst != sight.first; dst = dst + step) {
                    m_moves.addIf(true, MOVE(src, dst));
                }
            }
            // Where there is no enemy to take, `addIf` leaves the size as it was and the next move
            // overwrites the slot.
            m_moves.addIf(isEnemy(sight.*victim), MOVE(src, sight.*victim));
        }
    }

    void addPawn(Square256 src) {
        addStep(src, SQUARE_FORWARD(src, m_side));
        // A step sideways stays on its rank, so the source's half is also the target's.
        if (HOME_HALF(src, m_side)) return;
        for (const int step : {-1, 1}) addStep(src, src + step);
    }

    const Cells& m_cells;
    Side m_side;
    MoveList& m_moves;
};

// Looks from the king for an enemy pawn that could step onto it. For a red king on 199 these are
// 183, from which black's forward step of 16 arrives, and 198 and 200. The sideways squares need
// no river test, since a pawn beside a king in its palace has already crossed.
bool pawnChecks(const Cells& cells, Square256 king, Side side) {
    const PieceCode pawn = pieceCode(opposite(side), PIECE_PAWN);
    return cells[SQUARE_FORWARD(king, side)] == pawn || cells[king - 1] == pawn || cells[king + 1] == pawn;
}

bool knightChecks(const Cells& cells, Square256 king, Side side) {
    const PieceCode knight = pieceCode(opposite(side), PIECE_KNIGHT);
    for (int leg = 0; leg < 4; ++leg) {
        const auto [one, other] = KNIGHT_CHECK_DELTA[leg];
        const bool present = cells[king + one] == knight || cells[king + other] == knight;
        // The leg is the one next to the knight, not next to the king in a straight line. For a
        // king on 199, knights on 166 and 181 share the leg 182, which is 199 - 17.
        if (present && cells.isEmpty(king + ADVISOR_DELTA[leg])) return true;
    }
    return false;
}

bool lineChecks(const Cells& cells, Square256 king, Side side) {
    const Side enemy = opposite(side);
    for (const Sight& sight : cells.sights(king)) {
        const PieceCode first = cells[sight.first];
        // The enemy king counts like a rook here, so `makeMove` also refuses a move that leaves
        // the two kings facing each other.
        if (first == pieceCode(enemy, PIECE_ROOK) || first == pieceCode(enemy, PIECE_KING)) return true;
        // The second piece in sight has exactly one before it, the screen that a cannon needs.
        if (cells[sight.second] == pieceCode(enemy, PIECE_CANNON)) return true;
    }
    return false;
}

}  // namespace

bool Postion::legalMove(PackedMove mv) const {
    return moveAllowed(m_squares, m_sdPlayer, mv);
}

bool Postion::canMove(PackedMove mv) const {
    return moveAllowed(m_squares, opposite(m_sdPlayer), mv);
}

MoveList Postion::generateMoves() const {
    MoveList list;
    Generator<Wanted::AllMoves>(m_squares, m_sdPlayer, list).addAllPieces();
    return list;
}

MoveList Postion::generateCaptures() const {
    MoveList list;
    Generator<Wanted::Captures> generator(m_squares, m_sdPlayer, list);
    generator.addKinds<PIECE_KNIGHT, PIECE_ROOK, PIECE_CANNON, PIECE_PAWN>();
    // By the rules of the game these three kinds do not cross the river, so they have nothing to
    // take while no enemy stands in the mover's half.
    if (!m_squares.pieces(opposite(m_sdPlayer)).inHalfOf(m_sdPlayer).empty()) {
        generator.addKinds<PIECE_KING, PIECE_ADVISOR, PIECE_BISHOP>();
    }
    return list;
}

MoveList Postion::generateChessMoves(Square256 sq) const {
    MoveList list;
    if (belongsTo(m_squares[sq], m_sdPlayer)) {
        Generator<Wanted::AllMoves>(m_squares, m_sdPlayer, list).addPiece(sq, kindOf(m_squares[sq]));
    }
    return list;
}

bool Postion::checked() const {
    const Square256 king = m_squares.king(m_sdPlayer);
    // A side without a king is never in check, so positions that lack one can still be set up and
    // played.
    if (king == Square256::None) return false;
    // Enemy advisors and elephants are left out, as they cannot reach this king.
    return lineChecks(m_squares, king, m_sdPlayer) || knightChecks(m_squares, king, m_sdPlayer) ||
           pawnChecks(m_squares, king, m_sdPlayer);
}

}  // namespace xq
