/*
 * Scores a position for the side to move, in two parts. Tally holds the balance of material and
 * placement, built once from the board and then updated move by move, while Initiative scans the
 * board afresh for mobility, contacts and pressure on the enemy king. Both count as red minus
 * black until `blend` turns the sum to the mover's view, mixes opening and ending values by the
 * force left, and cuts leads that are hard to win. `estimate` skips the scan; `evaluate` includes
 * it.
 */
#include "opponent/evaluation.h"

#include <algorithm>
#include <cstdlib>

#include "rules/geometry.h"

namespace xq::opponent {
namespace {

constexpr int CENTRE_FILE = 4;
// Nearness counts below this distance only: a piece 3 steps from the king earns 4 times its
// weight, one 7 or more steps away nothing.
constexpr int SIEGE_RANGE = 7;

// `rank` counts from the piece's own back rank, and `file` from the edge (0) to the centre (4).
constexpr Tapered placement(PieceKind kind, int file, int rank) {
    using namespace weight;
    const bool central = file == CENTRE_FILE;
    // The table is built for every rank, even those that a king or advisor cannot reach, so the
    // cap keeps the index inside the palace arrays.
    const int palaceRank = std::min(rank, 2);
    switch (kind) {
        case PIECE_KING: return KING_RANK[palaceRank] + KING_ON_CENTRE_FILE * central;
        case PIECE_ADVISOR: return ADVISOR_RANK[palaceRank];
        case PIECE_BISHOP: return ELEPHANT_FILE[file];
        case PIECE_KNIGHT:
            return KNIGHT_RANK[rank] + KNIGHT_FILE[file] + KNIGHT_SMOTHERS_KING * (central && rank == 1);
        case PIECE_ROOK: return ROOK_RANK[rank] + ROOK_FILE[file];
        case PIECE_CANNON: return CANNON_RANK[rank] + CANNON_FILE[file];
        case PIECE_PAWN:
            return PAWN_RANK[rank] + (rank < RANK_COUNT / 2 ? HOME_PAWN_FILE : CROSSED_PAWN_FILE)[file];
    }
    return {};
}

constexpr auto worthTable() {
    std::array<std::array<Tapered, 256>, PIECE_CODE_LIMIT> table{};
    for (const PieceKind kind : PIECE_KINDS) {
        for (int rank = 0; rank < RANK_COUNT; ++rank) {
            for (int column = 0; column < FILE_COUNT; ++column) {
                // Mirrors the board left to right: column 7 and column 1 both give file 1.
                const int file = std::min(column, FILE_COUNT - 1 - column);
                const Tapered worth = weight::MATERIAL[kind] + placement(kind, file, rank);
                const Square256 forBlack = *squareAt(column, rank);
                table[toInt(pieceCode(SIDE_RED, kind))][toInt(SQUARE_FLIP(forBlack))] = worth;
                // Black's worth is negated, so that adding up the entries of all pieces gives red
                // minus black. Entries that belong to no piece stay zero.
                table[toInt(pieceCode(SIDE_BLACK, kind))][toInt(forBlack)] = worth * -1;
            }
        }
    }
    return table;
}

/// What each piece on each point adds to red's side of the balance.
constexpr auto WORTH = worthTable();

Tapered worth(PieceCode piece, Square256 sq) {
    return WORTH[toInt(piece)][toInt(sq)];
}

/// What a piece of `side` earns by bearing on each kind of square: by `PieceCode`, to spare the branches.
using Contacts = std::array<Tapered, PIECE_CODE_LIMIT>;

// Codes that belong to neither side keep a zero entry, so callers can look up whatever a line of
// sight ends on without testing it first.
constexpr Contacts contacts(Side side, const Weights<7>& attacks) {
    Contacts table{};
    for (const PieceKind kind : PIECE_KINDS) {
        table[toInt(pieceCode(side, kind))] = weight::PROTECTS[kind];
        table[toInt(pieceCode(opposite(side), kind))] = attacks[kind];
    }
    return table;
}

/// How active one side's pieces are, and how hard they press the other king.
template <Side SIDE>
class Initiative {
public:
    Initiative(const Cells& cells, const Tally& tally)
        : m_cells(cells), m_tally(tally), m_king(cells.king(ENEMY)) {}

    // Call it once per object, as the sum and the invasion count build up in members. The siege
    // comes last because it reads the invasion count that the pieces before it have added to.
    Tapered total() {
        for (const Square256 sq : own(PIECE_ROOK)) addRook(sq);
        for (const Square256 sq : own(PIECE_CANNON)) addCannon(sq);
        for (const Square256 sq : own(PIECE_KNIGHT)) addKnight(sq);
        for (const Square256 sq : own(PIECE_PAWN).inHalfOf(ENEMY)) addBesieger(PIECE_PAWN, sq, 1);
        addSiege();
        return m_sum;
    }

private:
    static constexpr Side ENEMY = opposite(SIDE);
    static constexpr Contacts ROOK_CONTACTS = contacts(SIDE, weight::ROOK_ATTACKS);
    static constexpr Contacts CANNON_CONTACTS = contacts(SIDE, weight::CANNON_ATTACKS);
    static constexpr Contacts KNIGHT_CONTACTS = contacts(SIDE, weight::KNIGHT_ATTACKS);

    using Sights = std::array<Sight, 4>;
    // Sights are ordered by rising square number: up, left, right, down, with 16 squares to a row.
    // If the file is blocked 2 rows above and 3 rows below, the difference is 5, and 5 - 2 = 3
    // empty points lie between.
    static int stepsOnFile(const Sights& sights) { return (sights[3].first - sights[0].first) / 16 - 2; }
    static int stepsOnRank(const Sights& sights) { return sights[2].first - sights[1].first - 2; }

    const SquareSet& own(PieceKind kind) const { return m_cells.pieces(pieceCode(SIDE, kind)); }
    int lost(PieceKind guard) const { return 2 - m_tally.count(ENEMY, guard); }

    void addRook(Square256 sq) {
        const Sights sights = m_cells.sights(sq);
        m_sum +=
            weight::ROOK_STEP_ON_FILE * stepsOnFile(sights) + weight::ROOK_STEP_ON_RANK * stepsOnRank(sights);
        for (const Sight& sight : sights) {
            m_sum += ROOK_CONTACTS[toInt(m_cells[sight.first])];
            // The king comes second in line, so exactly one piece shields it from the rook.
            if (sight.second == m_king) m_sum += weight::PINNING_ROOK;
        }
        addBesieger(PIECE_ROOK, sq, 2);
    }

    void addCannon(Square256 sq) {
        const Sights sights = m_cells.sights(sq);
        m_sum += weight::CANNON_STEP * (stepsOnFile(sights) + stepsOnRank(sights));
        m_sum += weight::CANNON_PER_OWN_ADVISOR * m_tally.count(SIDE, PIECE_ADVISOR);
        // A cannon captures over a screen, so its contact is the second piece in line, not the
        // first.
        for (const Sight& sight : sights) m_sum += CANNON_CONTACTS[toInt(m_cells[sight.second])];
        if (SAME_FILE(sq, m_king)) {
            // A king with the smaller square number lies up the file, which is sight 0, otherwise
            // down, which is sight 3. On a rank the same test chooses between 1 and 2.
            addAimedCannon(sights, m_king < sq ? 0 : 3, weight::OPEN_CANNON_ON_FILE,
                           weight::PINNING_CANNON_ON_FILE);
        } else if (SAME_RANK(sq, m_king)) {
            addAimedCannon(sights, m_king < sq ? 1 : 2, weight::OPEN_CANNON_ON_RANK,
                           weight::PINNING_CANNON_ON_RANK);
        }
        addBesieger(PIECE_CANNON, sq, 1);
    }

    // Scores a bare line to the king as open, and exactly two pieces in between as a pin: the
    // second lookup starts from the first piece and goes on in the same direction. With one piece
    // in between, the cannon already attacks the king, and the contact table has counted that.
    void addAimedCannon(const Sights& sights, int towardsKing, Tapered open, Tapered pinning) {
        const Sight& sight = sights[towardsKing];
        if (sight.first == m_king) {
            m_sum += open;
        } else if (m_cells.sights(sight.first)[towardsKing].second == m_king) {
            m_sum += pinning;
        }
    }

    void addKnight(Square256 sq) {
        int jumps = 0;
        for (int leg = 0; leg < 4; ++leg) {
            // Is 1 or 0 and serves as a factor below. An occupied leg blocks both jumps over it:
            // they add nothing to `jumps`, and the contact index becomes 0, whose entry has to be
            // zero.
            const int free = m_cells.isEmpty(sq + KING_DELTA[leg]);
            for (const int step : KNIGHT_DELTA[leg]) {
                const PieceCode target = m_cells[sq + step];
                jumps += free & IN_BOARD(sq + step) & !belongsTo(target, SIDE);
                m_sum += KNIGHT_CONTACTS[toInt(target) * free];
            }
        }
        m_sum += weight::KNIGHT_JUMPS[jumps];
        addBesieger(PIECE_KNIGHT, sq, 2);
    }

    void addBesieger(PieceKind kind, Square256 sq, int strength) {
        const int distance = std::abs(FILE_X(sq) - FILE_X(m_king)) + std::abs(RANK_Y(sq) - RANK_Y(m_king));
        m_sum += weight::NEARNESS[kind] * std::max(SIEGE_RANGE - distance, 0);
        m_invasion += strength * AWAY_HALF(sq, SIDE);
    }

    void addSiege() {
        using namespace weight;
        // Capped to the last entry of INVASION, since many attackers together can exceed the
        // table.
        const int invasion = std::min<int>(m_invasion, INVASION.size() - 1);
        Tapered perAdvisor = INVASION_PER_LOST_ADVISOR * invasion;
        Tapered perElephant = INVASION_PER_LOST_ELEPHANT * invasion;
        for (const PieceKind kind : {PIECE_KNIGHT, PIECE_ROOK, PIECE_CANNON, PIECE_PAWN}) {
            perAdvisor += PER_LOST_ADVISOR[kind] * m_tally.count(SIDE, kind);
            perElephant += PER_LOST_ELEPHANT[kind] * m_tally.count(SIDE, kind);
        }
        // The guard terms grow with each guard the enemy has lost and vanish while both of a kind
        // remain; the plain INVASION entry counts regardless.
        m_sum += INVASION[invasion] + perAdvisor * lost(PIECE_ADVISOR) + perElephant * lost(PIECE_BISHOP);
    }

    const Cells& m_cells;
    const Tally& m_tally;
    Square256 m_king;  ///< the enemy's
    Tapered m_sum;
    int m_invasion = 0;
};

/// A lead means little without the attackers to get past the guards: a lone rook fails against all four,
/// a lone knight against two.
Score realisable(Score lead, const Tally& tally, Side leader) {
    const Side defender = opposite(leader);
    const int attack = tally.force(leader) + tally.count(leader, PIECE_PAWN);
    const int guards = tally.count(defender, PIECE_ADVISOR) + tally.count(defender, PIECE_BISHOP);
    if (attack == 0) return 0;
    // A lone rook weighs 6: against four guards 12 <= 12 cuts the lead to a third, against three
    // 12 > 9 leaves it whole. Negative leads keep their sign.
    return 2 * attack <= 3 * guards ? lead / 3 : lead;
}

Score blend(Tapered forRed, const Tally& tally, Side mover) {
    constexpr int FULL = 2 * Tally::FULL_FORCE;
    const int force = tally.force(SIDE_RED) + tally.force(SIDE_BLACK);
    const Tapered sum = forRed * (mover == SIDE_RED ? 1 : -1) + weight::TEMPO;
    // With a rook gone on each side, `force` is 18 + 18 = 36 of 48, so an opening value of 40 and
    // an ending value of 80 give (40 * 36 + 80 * 12) / 48 = 50.
    const Score score = (sum.opening() * force + sum.ending() * (FULL - force)) / FULL;
    return realisable(score, tally, score > 0 ? mover : opposite(mover));
}

}  // namespace

Tally::Tally(const Cells& cells) {
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        for (const Square256 sq : cells.pieces(side)) {
            m_balance += worth(cells[sq], sq);
            ++m_counts[toInt(cells[sq])];
        }
    }
}

void Tally::move(PieceCode piece, PackedMove mv, PieceCode captured) {
    // Worth is signed, so subtracting a captured black piece raises red's balance. Without a
    // capture the last term is zero.
    m_balance += worth(piece, DST(mv)) - worth(piece, SRC(mv)) - worth(captured, DST(mv));
    // The counts are unsigned bytes, so counting down for an empty square would wrap around.
    if (captured != PieceCode::None) --m_counts[toInt(captured)];
}

Score estimate(const Tally& tally, Side mover) {
    return blend(tally.balance(), tally, mover);
}

Score evaluate(const Cells& cells, const Tally& tally, Side mover) {
    const Tapered initiative =
        Initiative<SIDE_RED>(cells, tally).total() - Initiative<SIDE_BLACK>(cells, tally).total();
    return blend(tally.balance() + initiative, tally, mover);
}

}  // namespace xq::opponent
