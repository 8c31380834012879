/*
 * Checks the computer opponent from the outside in: the moves the engine chooses, then the
 * repetition rule, the evaluation and the position key, then the quick guesses about trades and
 * checks. Fixed positions cover known tactics, while seeded random games compare the fast answers
 * with what happens when a move is really played. The helpers search with a new engine each time,
 * so that no search can profit from an earlier one.
 */
#include "opponent/engine.h"

#include <set>

#include <gtest/gtest.h>

#include "opponent/tactics.h"
#include "rules/playing.h"

namespace xq::opponent {
namespace {

using test::after;
using test::iccs;

constexpr std::uint64_t FEWEST_NODES = 216;

SearchResult search(const Postion& position, std::uint64_t nodes, Randomness randomness = Randomness::None,
                    int seed = 0) {
    return Engine(seed, 14).search(position, {nodes, randomness});
}

std::string choice(const Postion& position, std::uint64_t nodes, Randomness randomness = Randomness::None,
                   int seed = 0) {
    // Throws if the engine finds no move, so callers must pass positions that still have one.
    return toIccs(search(position, nodes, randomness, seed).move.value());
}

/// Visits each position of some random games, which are wilder than any real one.
template <class Visit>
void forRandomPositions(int games, Visit visit) {
    // The fixed seed makes every run visit the same positions, so a failure can be repeated.
    std::mt19937 random(3);
    for (int game = 0; game < games; ++game) {
        // A position is visited after each move, so the final one of a game that ends in mate is
        // included; the next attempt to move then fails and ends the loop.
        Postion position(Postion::STANDARD_FEN);
        while (position.moveNum() < 150 && test::playRandomMove(position, random)) visit(position);
    }
}

bool mates(Postion position, PackedMove mv) {
    // Works on its own copy of the position. A move that makeMove() refuses counts as no mate.
    return position.makeMove(mv) && position.isMate();
}

TEST(Engine, PlaysLegallyWithinTheFewestNodesAndTakesAMateInOne) {
    int matesTaken = 0;
    forRandomPositions(20, [&](Postion position) {
        const SearchResult result = search(position, FEWEST_NODES, Randomness::Medium);
        // No move may be returned exactly when the game is over. A failed ASSERT leaves just this
        // call of the lambda, and the remaining positions are still visited.
        ASSERT_EQ(!result.move, position.isMate()) << position.toMoves();
        if (!result.move) return;

        EXPECT_LE(result.nodes, FEWEST_NODES);
        if (std::ranges::any_of(position.generateMoves(),
                                [&](PackedMove mv) { return mates(position, mv); })) {
            EXPECT_TRUE(mates(position, *result.move)) << position.toMoves();
            ++matesTaken;
        }
        EXPECT_TRUE(position.legalMove(*result.move) && position.makeMove(*result.move))
            << position.toMoves();
    });
    // Without a single mate in one among the random positions, the check above would pass without
    // testing anything.
    EXPECT_GT(matesTaken, 0);
}

TEST(Engine, FindsTactics) {
    // The knight on c8 attacks the king on e9 and the rook on a7 together. In the stalemate, the
    // rook on a8 holds the eighth rank and the red king the open e-file, so the black king on d9
    // has no move, which counts as a win.
    const struct {
        std::string_view what;
        std::string_view fen;
        std::uint64_t nodes;
        std::string_view best;
    } cases[] = {
        {"a loose rook, with no search at all", "3ak4/4a4/9/r8/9/9/9/9/9/R2K5 w", 0, "a0a6"},
        {"a knight fork", "4ka3/4a4/r8/3N5/9/9/9/9/9/3K4R w", 5000, "d6c8"},
        {"a stalemate", "3k5/9/9/9/9/9/9/9/R8/4K4 w", FEWEST_NODES, "a1a8"},
    };
    for (const auto& [what, fen, nodes, best] : cases) EXPECT_EQ(choice(Postion(fen), nodes), best) << what;
}

TEST(Engine, MatesInTheNumberOfMovesItAnnounces) {
    Postion position("3k5/4a4/5a3/9/9/9/9/9/9/R3K3R w");
    Engine engine(0, 16);
    const Score announced = engine.search(position, {200'000}).score;
    ASSERT_TRUE(isWin(announced));
    // A winning score is MATE less the number of plies to the end. The same engine plays both
    // sides, and the final count of moves fails the test if the mate comes either sooner or later
    // than announced.
    for (int ply = 0; ply < MATE - announced && !position.isMate(); ++ply) {
        position.makeMove(engine.search(position, {200'000}).move.value());
    }
    EXPECT_TRUE(position.isMate());
    EXPECT_EQ(position.sdPlayer(), SIDE_BLACK);
    EXPECT_EQ(static_cast<int>(position.moves().size()), MATE - announced);
}

TEST(Engine, NeverPlaysALongChaseWhileItHasAnotherMove) {
    // Red has been checking back and forth with the rook, and a8a9 would go on with it. The
    // temptation is real, as the black rooks on h2 and i1 threaten mate by h2h0. The ban must hold
    // even with no nodes to search.
    const Postion position =
        after("3k5/9/9/9/9/9/9/7r1/8r/R3K4 w", "a0a9 d9d8 a9a8 d8d9 a8a9 d9d8 a9a8 d8d9");
    for (const std::uint64_t nodes : {0, 216, 50'000}) EXPECT_NE(choice(position, nodes), "a8a9") << nodes;
}

TEST(Engine, AFreshEngineRepeatsASearchExactly) {
    const Postion position = after(Postion::STANDARD_FEN, "h2e2 h9g7");
    // The seeds differ on purpose: with Randomness::None they must have no influence.
    const SearchResult first = search(position, 30'000, Randomness::None, 1);
    const SearchResult second = search(position, 30'000, Randomness::None, 2);
    EXPECT_EQ(std::tie(first.move, first.score, first.depth),
              std::tie(second.move, second.score, second.depth));
    EXPECT_EQ(first.nodes, 30'000U);
}

TEST(Engine, RandomnessVariesTheOpeningButNotARecapture) {
    const Postion start(Postion::STANDARD_FEN);
    // The cannon has taken the knight on b9, and the rook on a9 can take it back. Any other reply
    // loses a piece, so no seed may choose one.
    const Postion mustRecapture = after(Postion::STANDARD_FEN, "b2b9");
    for (const Randomness randomness : {Randomness::Small, Randomness::Medium}) {
        std::set<std::string> openings;
        for (int seed = 0; seed < 20; ++seed) {
            openings.insert(choice(start, 5000, randomness, seed));
            EXPECT_EQ(choice(mustRecapture, FEWEST_NODES, randomness, seed), "a9b9");
        }
        EXPECT_GE(openings.size(), 3U);
    }
}

TEST(Variation, TellsAnIdleRepetitionFromAHarassingOne) {
    // Four quiet plies bring back the starting position and make a draw; three do not. Repeating
    // by checks, or by chasing the cannon between a6 and b6, is forbidden to the side doing it,
    // while the king's forced step that follows is not held against the other side.
    const struct {
        std::string_view fen;
        std::string moves;
        Repetition expected;
    } cases[] = {
        {Postion::STANDARD_FEN, "a0a1 i9i8 a1a0", Repetition::None},
        {Postion::STANDARD_FEN, "a0a1 i9i8 a1a0 i8i9", Repetition::Draw},
        {"3k5/9/9/9/9/9/9/9/9/R3K4 w", "a0a9 d9d8 a9a8 d8d9 a8a9", Repetition::Forbidden},
        {"3k5/9/9/9/9/9/9/9/9/R3K4 w", "a0a9 d9d8 a9a8 d8d9 a8a9 d9d8", Repetition::None},
        {"5k3/9/9/c8/9/9/9/9/9/R2K5 w", "a0a2 a6b6 a2b2 b6a6 b2a2", Repetition::Forbidden},
    };
    for (const auto& [fen, moves, expected] : cases)
        EXPECT_EQ(Variation(after(fen, moves)).repetition(), expected) << moves;
}

/// The same position with the board turned and the colours exchanged, and without its history.
Postion seenByTheOtherSide(const Postion& position) {
    Postion turned;
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        for (const Square256 sq : position.squares().pieces(side)) {
            turned.addPiece(SQUARE_FLIP(sq), pieceCode(opposite(side), kindOf(position.squares()[sq])));
        }
    }
    // The new position starts with red to move, so the turn needs changing just where red was to
    // move in the original.
    if (position.sdPlayer() == SIDE_RED) turned.changeSide();
    turned.setIrrev();
    return turned;
}

TEST(Variation, KeyAndScoreDependOnNeitherTheWayThereNorTheColour) {
    forRandomPositions(5, [](const Postion& position) {
        const Variation played(position);
        const Postion turned = seenByTheOtherSide(position);
        // Equal without a change of sign, because the score is given from the view of the side to
        // move, and that side has been exchanged too.
        ASSERT_EQ(played.evaluate(), Variation(turned).evaluate()) << position.toMoves();
        // Turned twice, the position has its own colours again but has lost its history, so equal
        // keys show that the moves leading there play no part.
        ASSERT_EQ(played.key(), Variation(seenByTheOtherSide(turned)).key()) << position.toMoves();
    });
}

TEST(Tactics, GuessesMatchWhatHappensWhenTheMoveIsMade) {
    forRandomPositions(5, [](Postion position) {
        const Cells before = position.squares();
        for (const PackedMove mv : position.generateMoves()) {
            const auto made = position.makeMove(mv);
            if (!made) continue;
            // The other side is to move now, so these are its captures; one landing on the square
            // just entered means the moved piece can be taken back.
            const bool retaken = std::ranges::count(position.generateCaptures(), DST(mv), DST) > 0;
            // The mover's value is looked up on the board as it was before the move, as its old
            // square is empty by now.
            const Score gain = tradeValue(made->captured) - (retaken ? tradeValue(before[SRC(mv)]) : 0);
            ASSERT_EQ(tradeGain(before, mv), gain) << position.toMoves();
            // Tested in one direction: the filter may suspect a check that does not come, but must
            // never miss a real one. The turn has already passed, hence opposite() to name the
            // side that moved.
            ASSERT_TRUE(!made->check || CheckFilter(before, opposite(position.sdPlayer())).mayGiveCheck(mv))
                << position.toMoves();
            // Restores the position for the next move in the list; refused moves have been skipped
            // before this and need no undoing.
            position.undoMakeMove();
        }
    });
}

}  // namespace
}  // namespace xq::opponent
