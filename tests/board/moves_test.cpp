/*
 * Plays moves on a board and checks that sprites, marks, sounds and reports agree with the
 * position. A move comes in through play() for the local side, or through serverPlays() and
 * severMove() for the server; advance() then runs the slide, the effect of a capture and the
 * marks, in that order. Reading news() empties it, so some tests call it just to drop what came
 * before. Reported squares count from file i: 9 * rank + 1 for i up to 9 * rank + 9 for a.
 */
#include <array>
#include <random>

#include "board/board_fixture.h"
#include "board/effects.h"
#include "rules/notation.h"

namespace xq::test {
namespace {

class BoardMovesTest : public BoardFixture {
protected:
    BoardMovesTest() : BoardFixture(GAME_TYPE_FREE) { board().newgame(Board::MODE_RED); }

    // GoogleTest does not call this by itself, as its own hook is SetUp. The turn is given apart
    // from the local side, so black may move first while red is local.
    void setUp(std::initializer_list<Placed> pieces, Side model = Board::MODE_RED, bool redTurn = true) {
        board().synchroBoard(mapOf(pieces), model, redTurn);
    }

    /// Leaves red one move short of a long chase, b2a2.
    void chaseBlacksRook(Side model) {
        setUp({{B_KING, "f9"}, {B_ROOK1, "a6"}, {R_ROOK1, "a0"}, {R_KING, "d0"}}, model);
        // Red's rook follows black's between files a and b and stops on b2 with black's on a6, so
        // b2a2 would start another round. These moves come in as the server's, whichever side is
        // local.
        for (const char* move : {"a0a2", "a6b6", "a2b2", "b6a6", "b2a2", "a6b6", "a2b2", "b6a6"}) {
            serverPlays(move);
        }
        news();
    }
};

TEST_F(BoardMovesTest, AMoveIsMarkedWhenItsSlideEndsAndUntilTheNextPick) {
    play("h2e2");
    advance(150ms);
    // 150 of 325 ms is a little short of halfway, hence the tolerance of 30 pixels around x =
    // 1136.
    EXPECT_NEAR(paintedAt(R_CANNON1).x, (screenPos("h2").x + screenPos("e2").x) / 2, 30);
    EXPECT_EQ(pictures().back(), "drawable/tip.png");
    EXPECT_EQ(pictures().end()[-2], "drawable/rcannon.png") << "it slides over the other pieces";
    EXPECT_FALSE(view().movePath.shown());
    advance(175ms);
    EXPECT_EQ(view().movePath.shown(), pathOf("h2e2"));

    serverPlays("h9g7");
    advance(325ms);
    EXPECT_EQ(view().movePath.shown(), pathOf("h9g7"));
    tap(screenPos("a0"));
    EXPECT_FALSE(view().movePath.shown());
}

TEST_F(BoardMovesTest, ACapturePlaysItsEffectBeforeTheMarks) {
    play("h2h9");
    // h2 is 9 * 2 + 2 = 20 and h9 is 9 * 9 + 2 = 83.
    EXPECT_THAT(news(), ElementsAre("sound 4 down", "board.chess_move", "move 110 20 83"));
    EXPECT_EQ(room->captured.at(codeOf(B_HORSE1)), 1);
    EXPECT_TRUE(inStep());

    advance(325ms);
    const std::optional<Seen> effect = findPicture("drawable/animate_eatchess_1.png");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->rect, (Rect{512 + 7 * 104 - 13.5, 113 - 296, 130, 340}));
    EXPECT_FALSE(view().movePath.shown());
    advance(425ms);
    EXPECT_EQ(view().movePath.shown(), pathOf("h2h9"));
}

TEST_F(BoardMovesTest, AQuickAnswerKeepsItsMarksWhenTheEarlierEffectEnds) {
    play("h2h9");
    // The answer comes while the capture on h9 is still being shown, and the end of that effect
    // must not put its own marks over the newer ones.
    serverPlays("a6a5");
    advance(1s);
    EXPECT_EQ(view().movePath.shown(), pathOf("a6a5"));
}

TEST_F(BoardMovesTest, ReportsCheckMateAndStalemate) {
    setUp({{B_KING, "d9"}, {B_PAWN1, "d5"}, {R_ROOK1, "a5"}, {R_KING, "f0"}});
    play("a5d5");
    EXPECT_THAT(news(), ElementsAre("sound 9 down", "board.chess_move", "move 101 54 51"));
    EXPECT_TRUE(inStep()) << "a capture with check is counted too";

    // After b1e1 black's king is not in check but has no move: the rook on a8 holds d8 and the one
    // on e1 holds e9. Stalemate is a win for red.
    setUp({{B_KING, "d9"}, {R_ROOK1, "a8"}, {R_ROOK2, "b1"}, {R_KING, "f0"}});
    play("b1e1");
    EXPECT_THAT(news(), ElementsAre("over 1 6", "sound 1 down", "board.chess_move", "move 109 17 14"));

    setUp({{R_KING, "d0"}, {B_ROOK1, "a1"}, {B_ROOK2, "b8"}, {B_KING, "f9"}}, Board::MODE_RED, false);
    serverPlays("b8b0");
    // A move that came from the server is not reported back to it, so no move entry follows.
    EXPECT_THAT(news(), ElementsAre("over 2 1", "sound 2 up", "board.chess_move"));
}

TEST_F(BoardMovesTest, TheMoveThatFillsTheHistoryEndsTheGameDrawn) {
    const std::array<std::string_view, 4> shuffle = {"a0a1", "a9a8", "a1a0", "a8a9"};
    // 1022 % 4 is 2, so the shuffle stops where a1a0 is next, and red's rook makes move 1023.
    for (int made = 0; made < 1022; ++made) serverPlays(shuffle[made % 4]);
    news();
    play("a1a0");
    EXPECT_THAT(news(), ElementsAre("over 0 2", "sound 0 down", "board.chess_move", "move 109 18 9"));
}

TEST_F(BoardMovesTest, AHintedMoveMayStillExposeTheKing) {
    setUp({{B_KING, "e9"}, {R_ROOK1, "e4"}, {R_KING, "e0"}});
    play("e4a4");
    // The hints do not look for an exposed king: with the rook gone from file e, the two kings
    // would face each other.
    EXPECT_THAT(news(), ElementsAre("Board.UNLEGALMOVE -9"));
    EXPECT_THAT(view().hints.shown(), testing::Contains(pointAt("a4")));

    tap(screenPos("e5"));
    EXPECT_EQ(history(), " e4e5") << "the piece stayed picked";
}

TEST_F(BoardMovesTest, OnlyTheServersMovesMayChaseForEver) {
    chaseBlacksRook(Board::MODE_RED);
    EXPECT_FALSE(board().severMove(recordOf("a6a5")));
    play("b2a2");
    // The chase is refused in the same way whether the move comes through play() or as a board
    // event.
    board().BoardEventRespone({CHESS_MOVE, recordOf("b2a2")});
    EXPECT_THAT(news(),
                ElementsAre("Board.UNLEGALMOVE -1", "Board.UNLEGALMOVE -11", "Board.UNLEGALMOVE -11"));
    EXPECT_TRUE(inStep());

    chaseBlacksRook(Board::MODE_BLACK);
    // With black as the local side, red's rook is the server's and may go on.
    serverPlays("b2a2");
}

TEST_F(BoardMovesTest, SaysWhenItCannotFollowTheServer) {
    EXPECT_FALSE(board().severUndoMove({}));
    EXPECT_THAT(news(), IsEmpty());
    EXPECT_FALSE(board().severMove({.moveFrom = ServerSquare{-100}, .moveTo = ServerSquare{91}}));

    play("h2e2");
    board().synchroBoard(board().game().to_chess_map(), Board::MODE_RED, false);
    EXPECT_FALSE(board().severUndoMove({})) << "a rebuild drops the history";
    EXPECT_TRUE(inStep());

    reenter();
    EXPECT_FALSE(board().severMove(recordOf("h2e2"))) << "no game yet";
}

TEST_F(BoardMovesTest, TakingBackReturnsTheCapturedPiecesAndMarksTheMoveThatIsNowLast) {
    play("h2h9");
    serverPlays("i9h9");
    news();

    EXPECT_TRUE(board().severUndoMove({}));
    EXPECT_EQ(paintedAt(R_CANNON1), screenPos("h9"));
    EXPECT_EQ(view().movePath.shown(), pathOf("h2h9"));
    board().undoMove();
    EXPECT_THAT(news(), ElementsAre("board.undo_move true", "board.undo_move false"));
    EXPECT_EQ(board().game().to_chess_map(), red_down_game90);
    EXPECT_FALSE(view().movePath.shown()) << "no move is left to mark";
    EXPECT_TRUE(inStep());
}

TEST_F(BoardMovesTest, ATakeBackARebuildAndANewGameLeaveNothingPickedOrInMotion) {
    const std::vector<std::pair<std::function<void()>, std::optional<MovePath>>> changes = {
        {[&] { board().undoMove(); }, pathOf("h2h4")},
        {[&] { board().synchroBoard(red_down_game90, Board::MODE_BLACK, true); }, {}},
        {[&] { board().newgame(Board::MODE_RED); }, {}},
    };
    for (const auto& [change, marks] : changes) {
        for (const auto delay : {100ms, 400ms}) {  // in the slide, and in the capture effect
            board().newgame(Board::MODE_RED);
            play("h2h4");
            serverPlays("h7h0");
            advance(delay);
            touch(kFingerDown, screenPos("b2"));
            touch(kFingerMove, screenPos("d4"));

            change();
            EXPECT_EQ(paintedAt(B_CANNON1), screenPos("h7"));
            EXPECT_EQ(paintedAt(R_CANNON2), screenPos("b2"));
            EXPECT_EQ(timesShown("drawable/selected.png") + timesShown("drawable/chesshint.png"), 0);
            // b2b4 would be a legal move, had the drag outlived the change.
            touch(kFingerUp, screenPos("b4"));
            // 100 + 250 ms is past the end of the slide at 325, when the effect would start, and
            // 400 + 250 is before 750, when it would end. An effect left alive would be playing at
            // either time.
            advance(250ms);
            EXPECT_FALSE(AnimCapture::isPlaying());
            advance(1s);
            EXPECT_EQ(view().movePath.shown(), marks);
            EXPECT_TRUE(inStep());
        }
    }
}

TEST_F(BoardMovesTest, ARebuildShowsOnlyTheServersPiecesEachOnce) {
    setUp({{B_KING, "d9"}, {R_PAWN1, "a6"}, {R_PAWN1, "c6"}, {R_KING, "f0"}}, Board::MODE_BLACK, false);
    EXPECT_EQ(view().shownPieces().size(), 3U);
    // Red has five pawns and the doubled one is shown once, so four count as captured.
    EXPECT_EQ(room->captured.at(codeOf(R_PAWN1)), 4);
    EXPECT_TRUE(inStep());

    board().setMovePath(Square90{91}, pointAt("a6"));
    EXPECT_FALSE(view().movePath.shown());
    board().setMovePath(pointAt("a5"), pointAt("a6"));
    EXPECT_EQ(view().movePath.shown(), pathOf("a5a6"));

    board().setHintMovePath(pointAt("d9"), pointAt("d8"));
    EXPECT_TRUE(showsPicture("drawable/rchess_bg.png"));
    play("d9d8");
    EXPECT_EQ(history(), " d9d8");
    EXPECT_FALSE(showsPicture("drawable/rchess_bg.png"));
}

TEST_F(BoardMovesTest, ADismissedBoardStaysEmpty) {
    play("h2h9");
    board().dismissChess();
    EXPECT_FALSE(board().severUndoMove({}));
    advance(1s);
    EXPECT_THAT(view().shownPieces(), IsEmpty());
    EXPECT_THAT(room->captured, IsEmpty());
    EXPECT_FALSE(view().movePath.shown());
}

TEST_F(BoardMovesTest, SpritesFollowThePositionThroughRandomPlay) {
    std::mt19937 random(7);
    int longest = 0;
    for (int step = 0; step < 600; ++step) {
        const MoveList moves = board().position().generateMoves();
        const std::string move = toIccs(moves.begin()[random() % moves.size()]);
        const unsigned dice = random() % 100;
        // Of 100 throws, 0 rebuilds the board from the other side, 1 to 14 take a move back, 15 to
        // 24 leave a drag unfinished, and the rest play the move.
        if (dice == 0) {
            board().synchroBoard(board().game().to_chess_map(), opposite(board().game().model()),
                                 board().position().sdPlayer() == SIDE_RED);
        } else if (dice < 15) {
            board().undoMove();
        } else if (dice < 25) {
            touch(kFingerDown, screenPos(move.substr(0, 2)));
            touch(kFingerMove, screenPos(move.substr(2)));
        } else if (board().game().isLocalTurn()) {
            play(move);
        } else {
            // A generated move may still be refused, for instance because it exposes the king, so
            // the result does not matter here.
            std::ignore = board().severMove(recordOf(move));
        }
        // Between 0 and 7 ticks pass, so the next step can fall into a slide that is still
        // running.
        tick(static_cast<int>(random() % 8));
        ASSERT_TRUE(inStep()) << "step " << step;
        longest = std::max(longest, board().position().moveNum());
    }
    EXPECT_GT(longest, 30);
}

}  // namespace
}  // namespace xq::test
