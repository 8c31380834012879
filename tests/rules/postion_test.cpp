/*
 * Tests the position class mostly by comparing two independent ways to the same answer: the move
 * generator against a trial of every target, the check flag against a search from the attackers,
 * and move counts against fixed figures. Making a move has to be reversible, so many tests compare
 * the squares, the side to move and the move number after a refusal or an undo. Legality comes in
 * layers: legalMove judges the piece's own move, makeMove also refuses to expose the king, and
 * checkLoop, called after a move, takes back a forbidden repetition.
 */
#include "rules/postion.h"

#include <set>

#include <gtest/gtest.h>

#include "rules/geometry.h"
#include "rules/perft.h"
#include "rules/playing.h"

namespace xq::test {
namespace {

using Moves = std::multiset<PackedMove>;

// A multiset, so a move that the generator lists twice makes the comparison fail.
Moves setOf(const MoveList& list) {
    return {list.begin(), list.end()};
}

/// What `legalMove` accepts, found without the generator.
Moves allowedMoves(const Postion& position) {
    Moves moves;
    for (const Square256 src : position.squares().pieces(position.sdPlayer())) {
        // Tries all 256 squares, including those off the board, so a move that leaves it would be
        // found as well.
        for (int dst = 0; dst < 256; ++dst) {
            const PackedMove mv = MOVE(src, static_cast<Square256>(dst));
            if (position.legalMove(mv)) moves.insert(mv);
        }
    }
    return moves;
}

/// Check, found from the attackers' side.
bool kingIsAttacked(const Postion& position) {
    const Cells& cells = position.squares();
    const Square256 king = cells.king(position.sdPlayer());
    const Side enemy = opposite(position.sdPlayer());
    for (const Square256 sq : cells.pieces(enemy)) {
        if (position.canMove(MOVE(sq, king))) return true;
    }
    // The braces matter: this form of minmax returns values, while the one with two arguments
    // returns references, which could outlive a temporary.
    const auto [upper, lower] = std::minmax({king, cells.king(enemy)});
    // Adding 16 goes one row down the same file. The walk lands exactly on the lower king only if
    // both stand on one file with nothing between them; otherwise it stops at a piece or steps
    // past.
    Square256 sq = upper + 16;
    while (sq < lower && cells.isEmpty(sq)) sq = sq + 16;
    return sq == lower;
}

TEST(Postion, CountsTheLegalMoveSequences) {
    const struct {
        std::string moves;
        std::vector<std::uint64_t> counts;
    } cases[] = {
        {"", {44, 1920, 79666, 3290240}},
        {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6 h7i7 h6g6 i7i8 b0c2 d9e8 b2a2 i8g8",
         {32, 1327, 45186}},
        {"h2e2 h7e7 e2e6 d9e8 b2e2 b9c7 e6e4 a9b9 i0i1 b7b1 i1d1 b1c1", {48, 1465, 64032}},
        {"c3c4 c6c5 c4c5 g6g5 c5c6 g5g4 b0c2 h9g7 c2d4 g7f5 d4e6 f5e3 b2b9 h7h0", {42, 1672, 68400}},
    };
    for (const auto& [moves, counts] : cases) {
        Postion position = after(Postion::STANDARD_FEN, moves);
        // The first count belongs to depth 1, the next to depth 2, and so on.
        for (int depth = 1; const std::uint64_t count : counts)
            EXPECT_EQ(perft(position, depth++), count) << moves;
    }
}

TEST(Postion, GeneratorAndTestsAgreeThroughoutRandomGames) {
    std::mt19937 random(1);
    for (int game = 0; game < 12; ++game) {
        Postion position(Postion::STANDARD_FEN);
        while (position.moveNum() < 200 && playRandomMove(position, random)) {
            Moves allowed = allowedMoves(position);
            ASSERT_EQ(setOf(position.generateMoves()), allowed) << position.toMoves();
            // What is left are the moves onto an occupied square, which must be exactly the
            // generated captures.
            std::erase_if(allowed, [&](PackedMove mv) { return position.squares().isEmpty(DST(mv)); });
            ASSERT_EQ(setOf(position.generateCaptures()), allowed) << position.toMoves();
            ASSERT_EQ(position.checked(), kingIsAttacked(position)) << position.toMoves();
        }
        while (position.moveNum() > 1) position.undoMakeMove();
        EXPECT_EQ(position.squares(), Postion(Postion::STANDARD_FEN).squares());
        EXPECT_EQ(position.sdPlayer(), SIDE_RED);
    }
}

TEST(Postion, MovesStayOnTheBoardForAnyMap) {
    std::mt19937 random(2);
    for (int round = 0; round < 300; ++round) {
        ChessMap90 map;
        for (int placed = 0; placed < round; ++placed) {
            // Ids run from 0 to 255, and many name no piece, so they end up as empty points. The
            // maps may have no king, several kings, or pieces where no game could bring them.
            map.set(static_cast<Square90>(1 + random() % POINT_COUNT), static_cast<PieceId>(random() % 256));
        }
        Postion position(toFen(map, round % 2 == 0));
        for (const PackedMove mv : position.generateMoves())
            ASSERT_TRUE(IN_BOARD(DST(mv))) << toFen(map, true);
        const Cells before = position.squares();
        // Called for its side effect: whatever it tries on the board must be put back, as the next
        // line checks.
        position.isMate();
        ASSERT_EQ(position.squares(), before);
    }
}

TEST(Postion, HintsAreThoseOfOneOwnPiece) {
    const Postion position(Postion::STANDARD_FEN);
    std::string knight;
    for (const PackedMove mv : position.generateChessMoves(SRC(iccs("b0a2")))) knight += toIccs(mv) + ' ';
    EXPECT_EQ(knight, "b0a2 b0c2 ");
    // A black knight while red is to move gives no hints, and neither does the empty square.
    EXPECT_TRUE(position.generateChessMoves(SRC(iccs("b9a7"))).empty());
    EXPECT_TRUE(position.generateChessMoves(Square256::None).empty());
}

TEST(Postion, AMoveReportsItsCaptureAndCheck) {
    Postion position("4k4/9/9/4p4/9/9/9/9/4R4/3K5 w");
    const MadeMove made = position.makeMove(iccs("e1e6")).value();
    // The rook takes the black pawn on e6, so 22 is that pawn's code. With e7 and e8 empty, the
    // rook then gives check.
    EXPECT_EQ(toInt(made.captured), 22);
    EXPECT_TRUE(made.check);

    const UndoneMove undone = position.undoMakeMove();
    EXPECT_EQ(undone.move, iccs("e1e6"));
    EXPECT_EQ(undone.captured, made.captured);
}

TEST(Postion, AMoveThatExposesTheKingChangesNothing) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"4k4/9/9/9/9/9/4R4/9/9/4K4 w", "e3a3"},      // the kings would face each other
        {"3k5/9/4c4/9/9/9/4N4/4R4/9/4K4 w", "e2a2"},  // one of a cannon's two screens
        {"3k5/9/4c4/9/9/9/R8/9/9/4K4 w", "a3e3"},     // it would become the screen
        {"3k5/9/9/9/9/9/9/5n3/5R3/4K4 w", "f1i1"},    // a knight's leg
    };
    for (const auto& [fen, move] : cases) {
        Postion position(fen);
        // legalMove accepts each of these because it doesn't look at the king's safety; only
        // makeMove does.
        EXPECT_TRUE(position.legalMove(iccs(move))) << fen;
        EXPECT_FALSE(position.makeMove(iccs(move))) << fen;
        EXPECT_EQ(position.squares(), Postion(fen).squares()) << fen;
        EXPECT_EQ(position.sdPlayer(), SIDE_RED);
        EXPECT_EQ(position.moveNum(), 1);
    }
}

TEST(Postion, CheckmateAndStalemateBothLeaveNoMove) {
    Postion checkmate("R2k5/R8/9/9/9/9/9/9/9/5K3 b");
    EXPECT_TRUE(checkmate.isMate());
    EXPECT_TRUE(checkmate.chkList(0));

    // The king on d9 is not attacked, but one rook covers d8 and the other e9. Having no move
    // counts as mate even without a check.
    Postion stalemate("3k5/R8/9/9/9/9/9/9/4R4/5K3 b");
    EXPECT_TRUE(stalemate.isMate());
    EXPECT_FALSE(stalemate.chkList(0));

    EXPECT_FALSE(Postion("R2k5/9/9/9/9/9/9/9/9/5K3 b").isMate());
}

TEST(Postion, AFullHistoryRefusesEveryMoveButIsNoMate) {
    Postion position(Postion::STANDARD_FEN);
    const std::array cycle = {iccs("a0a1"), iccs("a9a8"), iccs("a1a0"), iccs("a8a9")};
    // The move number starts at 1, so 1023 moves bring it to 1024. Since 1023 % 4 is 3, the move
    // refused next is the one due in the cycle, and only the full history stands against it.
    for (int made = 0; made < 1023; ++made) ASSERT_TRUE(position.makeMove(cycle[made % 4]));
    EXPECT_FALSE(position.makeMove(cycle[3]));
    EXPECT_TRUE(position.isFull());
    EXPECT_FALSE(position.isMate());
}

TEST(Postion, TheNinthMoveOfALongChaseIsTakenBack) {
    const struct {
        std::string_view what;
        std::string_view fen;
        std::string moves;
        std::string_view ninth;
        bool refused;
    } cases[] = {
        {"rook chases rook", "5k3/9/9/r8/9/9/9/9/9/R2K5 w", "a0a2 a6b6 a2b2 b6a6 b2a2 a6b6 a2b2 b6a6", "b2a2",
         true},
        {"perpetual check", "3k5/9/9/9/9/9/9/9/9/R3K4 w", "a0a9 d9d8 a9a8 d8d9 a8a9 d9d8 a9a8 d8d9", "a8a9",
         true},
        {"pawn chases rook", "3k5/9/4r4/3P5/9/9/9/9/9/5K3 w", "d6e6 e7d7 e6d6 d7e7 d6e6 e7d7 e6d6 d7e7",
         "d6e6", true},
        {"the chaser turns away", "3k5/9/9/9/9/9/9/9/9/R3K4 w", "a0a9 d9d8 a9a8 d8d9 a8a9 d9d8 a9a8 d8d9",
         "a8a7", false},
        {"idle repetition", Postion::STANDARD_FEN, "a0a1 i9i8 a1a0 i8i9 a0a1 i9i8 a1a0 i8i9", "a0a1", false},
        {"blocking a check", "5k3/9/9/4r4/9/9/9/3R5/9/4K4 w", "d2e2 e6d6 e2d2 d6e6 d2e2 e6d6 e2d2 d6e6",
         "d2e2", false},
        {"two turns ago the chaser stood elsewhere", "5k3/9/9/r8/9/9/9/9/9/R2K5 w",
         "a0a2 a6b6 a2b2 b6a6 b2c2 a6b6 c2b2 b6a6", "b2a2", false},
        {"four turns ago the chaser stood elsewhere", "5k3/9/9/r8/9/9/9/9/9/1R1K5 w",
         "b0b1 a6b6 b1b2 b6a6 b2a2 a6b6 a2b2 b6a6", "b2a2", false},
        {"two turns ago the prey stood elsewhere", "5k3/9/9/r8/9/9/9/9/9/R2K5 w",
         "a0a2 a6b6 a2b2 b6b7 b2a2 b7a7 a2b2 a7a6", "b2a2", false},
    };
    for (const auto& [what, fen, moves, ninth, refused] : cases) {
        // The first eight moves must pass checkLoop, or the helper reports a failure. In the first
        // case the rook lands on a2 with moves 1, 5 and 9 while its prey stands on a6 each time;
        // the last three cases each break that pattern at one point.
        Postion position = after(fen, moves);
        ASSERT_TRUE(position.makeMove(iccs(ninth))) << what;
        EXPECT_EQ(position.checkLoop(), refused) << what;
        // A refused move is undone by checkLoop itself: 1 + 8 = 9 with red to move again, against
        // 10 with black to move.
        EXPECT_EQ(position.moveNum(), refused ? 9 : 10) << what;
        EXPECT_EQ(position.sdPlayer(), refused ? SIDE_RED : SIDE_BLACK) << what;
    }
}

}  // namespace
}  // namespace xq::test
