/*
 * Checks that the notations for points, moves, pieces and positions translate into each other
 * without loss, and that unusable input is either refused or read in one defined way. Points and
 * moves are strict: a bad number or text gives an empty optional. FEN is lenient: odd text still
 * yields a position, which is compared with the one read from a plain spelling.
 */
#include "rules/notation.h"

#include <climits>

#include <gtest/gtest.h>

#include "rules/playing.h"

namespace xq::test {
namespace {

TEST(Numbering, OneMoveInEveryForm) {
    const PackedMove mv = iccs("h2e2");
    EXPECT_EQ(toInt(mv), 42922);
    // Points count from 1 at the top left, row by row: h2 is the eighth point of the eighth row, 7
    // * 9 + 8 = 71. The server counts from the other end, 91 - 71 = 20.
    EXPECT_EQ(To90(SRC(mv)), Square90{71});
    EXPECT_EQ(To90(DST(mv)), Square90{68});

    const ChessMoveData record = mv2ChessMove(mv, red_down_game90[Square90{71}]);
    EXPECT_EQ(record, (ChessMoveData{PieceId{110}, ServerSquare{20}, ServerSquare{23}}));
    EXPECT_EQ(data2mv(record), mv);
}

TEST(Numbering, ConversionsAgreeOnEveryPoint) {
    for (int number = 1; number <= POINT_COUNT; ++number) {
        const Square90 point{number};
        const Square256 sq = Tosq(point).value();
        EXPECT_EQ(To90(sq), point);
        EXPECT_EQ(Tosq(toServerSquare(point)), sq);
        EXPECT_EQ(To90(SQUARE_FLIP(sq)), flip90(point, true));
    }
}

TEST(Numbering, NothingOutOfRangeBecomesAPoint) {
    // 256 + 20 and 65536 + 20 would become the valid 20 if they were narrowed to 8 or 16 bits
    // before the range check.
    for (const int number : {0, -1, -100, 91, 145, 256 + 20, 65536 + 20, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(Tosq(Square90{number})) << number;
        EXPECT_FALSE(data2mv({R_KING, ServerSquare{number}, ServerSquare{5}})) << number;
        EXPECT_FALSE(data2mv({R_KING, ServerSquare{5}, ServerSquare{number}})) << number;
    }
    // The colon and the slash are the neighbours of the digits in ASCII, and 0xe8 is an h with its
    // top bit set. That literal is split because the escape would otherwise swallow the hex digits
    // after it.
    for (const char* text : {"", "h2e", "h2e2 ", "j2e2", "q2e2", "h2e:", "h/e2", "H2E2",
                             "\xe8"
                             "2e2"}) {
        EXPECT_FALSE(fromIccs(text)) << text;
    }
}

TEST(Pieces, IdsStartOnTheirPointsAndHaveTheirArt) {
    const struct {
        int id;
        int point;
        std::string_view art;
    } cases[] = {{101, 90, "drawable/rrook"}, {108, 83, "drawable/rhorse"}, {104, 87, "drawable/rbishop"},
                 {116, 55, "drawable/rpawn"}, {201, 9, "drawable/brook"},   {207, 3, "drawable/belephant"},
                 {205, 5, "drawable/bking"},  {211, 20, "drawable/bcannon"}};
    for (const auto& [id, point, art] : cases) {
        EXPECT_EQ(red_down_game90[Square90{point}], id);
        EXPECT_EQ(drawable_resource_id(PieceId{id}), art);
    }
    EXPECT_FALSE(drawable_resource_id(PieceId{117}));
}

TEST(Fen, AMapIsWrittenAndReadBack) {
    const std::string fen = toFen(red_down_game90, false);
    EXPECT_EQ(fen, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/ b");
    EXPECT_EQ(Postion(fen).squares(), Postion(Postion::STANDARD_FEN).squares());
    EXPECT_EQ(Postion(fen).sdPlayer(), SIDE_BLACK);
}

TEST(Fen, AnEntryThatIsNoPieceIsAnEmptyPoint) {
    ChessMap90 map = red_down_game90;
    // Two neighbouring points without a piece must merge into one run, the 2 in the expected text.
    map.set(Square90{2}, PieceId{150});
    map.set(Square90{3}, PieceId{-1});
    EXPECT_TRUE(toFen(map, true).starts_with("r2akabnr/"));
}

TEST(Fen, OddTextsAreReadLeniently) {
    const struct {
        std::string_view odd;
        std::string_view plain;
        Side side;
    } cases[] = {
        {"", "9", SIDE_RED},
        {"eh/EH r", "bn/BN", SIDE_RED},
        {"k/K   b", "k8/K8", SIDE_BLACK},
        {"ppppppppprr3r/K", "ppppppppp/K", SIDE_RED},
        {"x0?k", "1k", SIDE_RED},
        {"99R", "8R", SIDE_RED},
        {"/////////K/RRR/RRR b", "9/9/9/9/9/9/9/9/9/K", SIDE_RED},
    };
    for (const auto& [odd, plain, side] : cases) {
        // Starts from a played position with black to move, so that squares, side or history left
        // over from before would show. In the last case reading ends with the tenth row, and the b
        // is never reached.
        Postion position = after(Postion::STANDARD_FEN, "h2e2");
        position.fromFen(odd);
        EXPECT_EQ(position.squares(), Postion(plain).squares()) << odd;
        EXPECT_EQ(position.sdPlayer(), side) << odd;
        EXPECT_EQ(position.moveNum(), 1) << odd;
    }
}

TEST(Iccs, TheHistoryIsWrittenMoveByMove) {
    EXPECT_EQ(Postion().toMoves(), "");
    EXPECT_EQ(after(Postion::STANDARD_FEN, "h2e2 h9g7").toMoves(), " h2e2 h9g7");
}

}  // namespace
}  // namespace xq::test
