/*
 * Feeds a board with keys and touches and checks what the player then sees, hears and has played.
 * The fixture starts a game with red as the local side; a test sends input and reads painted
 * positions, the view's pick and hints, or the gathered sounds and events. Reading the sounds
 * empties them, so a leading takeSounds() drops the opening one. screenPos() turns a named point
 * into pixels for the side drawn at the bottom.
 */
#include "board/board_fixture.h"

namespace xq::test {
namespace {

class BoardInputTest : public BoardFixture {
protected:
    BoardInputTest() : BoardFixture(GAME_TYPE_FREE) { board().newgame(Board::MODE_RED); }

    void beginDrag(std::string_view point) {
        touch(kFingerDown, screenPos(point));
        touch(kFingerMove, screenPos(point) + Point{-150, -70});
    }
};

TEST_F(BoardInputTest, TheLocalSideIsDrawnAtTheBottom) {
    EXPECT_THAT(takeSounds(), ElementsAre("audio_game_start"));
    EXPECT_EQ(paintedAt(R_ROOK2), (Point{564, 1006}));
    // Cells are 104 pixels wide and high: e is four files from a, so 564 + 4 * 104 = 980, and rank
    // 9 lies at 1006 - 9 * 104 = 70.
    EXPECT_EQ(paintedAt(B_KING), (Point{980, 70}));
    EXPECT_EQ(rectOf(board().cursor()), (Rect{512, 954, 104, 104}));
    EXPECT_TRUE(inStep());

    board().newgame(Board::MODE_BLACK);
    EXPECT_EQ(paintedAt(B_ROOK2), (Point{1396, 1006}));
    EXPECT_EQ(paintedAt(R_KING), (Point{980, 70}));
    EXPECT_TRUE(inStep());

    // Red opens, so black cannot pick until the server has played. The cursor is still in the
    // lower left corner, which is now i9 and not a0.
    serverPlays("h2e2");
    press(Key::Ok);
    EXPECT_EQ(view().pick.point(), Square90{9}) << "the cursor keeps its place on the screen";
}

TEST_F(BoardInputTest, KeysPickAndMove) {
    takeSounds();
    press({Key::Up, Key::Ok});
    EXPECT_THAT(takeSounds(), IsEmpty()) << "an empty point";

    press({Key::Up, Key::Right, Key::Ok});
    EXPECT_THAT(takeSounds(), ElementsAre("audio_chess_select"));
    EXPECT_EQ(timesShown("drawable/selected.png"), 1);
    // The cannon on b2 has one move to the left, five right, one down, four up and the capture on
    // b9 over b7: 12.
    EXPECT_EQ(timesShown("drawable/chesshint.png"), 12);
    EXPECT_THAT(view().hints.shown(), testing::IsSupersetOf({pointAt("b9"), pointAt("a2"), pointAt("g2")}));

    press(Key::Right, 3);
    press(Key::Ok);
    EXPECT_THAT(news(), ElementsAre("sound 3 down", "board.chess_move", "move 111 26 23"));
    EXPECT_EQ(focus(), screenPos("e2") - (Point{0, 52}));
    EXPECT_EQ(timesShown("drawable/selected.png") + timesShown("drawable/chesshint.png"), 0);
    EXPECT_TRUE(inStep());
}

TEST_F(BoardInputTest, AnArrowAtTheEdgeGoesBackToTheRoom) {
    EXPECT_TRUE(board().isInLeft() && board().isInBottom() && !board().isInTop() && !board().isInRight());
    press({Key::Left, Key::Down});
    // Nine of the ten presses climb from rank 0 to rank 9 and the tenth leaves; across the files
    // it is eight and one.
    press(Key::Up, 10);
    press(Key::Right, 9);
    EXPECT_THAT(news(), ElementsAre(LEFT_KEY, DOWN_KEY, UP_KEY, RIGHT_KEY));
    EXPECT_TRUE(!board().isInLeft() && !board().isInBottom() && board().isInTop() && board().isInRight());
}

TEST_F(BoardInputTest, OnlyTheArrowsActOutOfTurnOrAfterTheGame) {
    const auto expectDeaf = [this](std::string_view cursorPoint) {
        press({Key::Down, Key::Ok});
        tap(screenPos("a0"));
        tap(screenPos("a9"));
        EXPECT_FALSE(view().pick.point());
        EXPECT_EQ(rectOf(board().cursor())->center(), screenPos(cursorPoint));
    };
    play("h2e2");
    expectDeaf("e1");
    // Red is to move again, so now the closed game alone makes the board deaf. The earlier taps
    // left the cursor on e1.
    serverPlays("h9g7");
    board().gameClose();
    expectDeaf("e0");
}

TEST_F(BoardInputTest, ADraggedPieceSlidesOnFromWhereItIsLetGo) {
    const Point release = screenPos("e2") + Point{30, -20};
    touch(kFingerDown, screenPos("h2"));
    touch(kFingerMove, release);
    touch(kFingerUp, release);
    EXPECT_EQ(history(), " h2e2");
    EXPECT_EQ(paintedAt(R_CANNON1), release);

    advance(325ms);
    EXPECT_EQ(paintedAt(R_CANNON1), screenPos("e2"));
}

TEST_F(BoardInputTest, ADragThatMakesNoMovePutsThePieceBackStillPicked) {
    // Closing the game has to come last, as no piece can be picked after it. Of the four endings,
    // just the move against the rules is reported.
    const std::vector<std::function<void()>> endings = {
        [&] { touch(kFingerUp, screenPos("g4")); },  // against the rules
        [&] { touch(kFingerUp, screenPos("b2")); },  // an own piece
        [&] { touch(kFingerCancel, screenPos("e2")); },
        [&] { board().gameClose(); },
    };
    for (const auto& end : endings) {
        beginDrag("h2");
        EXPECT_EQ(paintedAt(R_CANNON1), screenPos("h2") + (Point{-150, -70}));
        end();
        touch(kFingerMove, screenPos("e4"));
        EXPECT_EQ(paintedAt(R_CANNON1), screenPos("h2"));
        EXPECT_EQ(view().pick.point(), pointAt("h2"));
    }
    EXPECT_THAT(news(), ElementsAre("Board.UNLEGALMOVE -1"));
}

TEST_F(BoardInputTest, PickingByKeyPutsADraggedPieceBack) {
    beginDrag("h2");
    press({Key::Down, Key::Down, Key::Ok});
    touch(kFingerMove, screenPos("e4"));
    EXPECT_EQ(paintedAt(R_CANNON1), screenPos("h2"));
    EXPECT_EQ(paintedAt(R_HORSE1), screenPos("h0"));
    EXPECT_EQ(timesShown("drawable/selected.png"), 1);
}

TEST_F(BoardInputTest, BeyondTheGridAFingerPicksNothingButLetsGoOnTheNearestPoint) {
    // Half a cell is 52 pixels, so 60 to the left of a0 is off the grid. Below, 1900 is far beyond
    // file i at 1396, yet i2 is taken.
    touch(kFingerDown, screenPos("a0") - Point{60, 0});
    touch(kFingerUp, screenPos("a0"));
    EXPECT_FALSE(view().pick.point());

    drag(screenPos("h2"), {1900, screenPos("h2").y});
    EXPECT_EQ(history(), " h2i2");
}

TEST_F(BoardInputTest, LooksForPiecesBeyondAPosition) {
    const auto at = [this](std::string_view point) { return view().grid.originOf(pointAt(point)); };
    const BoardInput& input = board().input();
    EXPECT_TRUE(input.haveChessInTop(at("a2")));
    EXPECT_FALSE(input.haveChessInTop(at("a1"))) << "upwards only the next cell counts";
    // g2 and h1 are empty, so looking left and down goes past the neighbouring cell.
    EXPECT_TRUE(input.haveChessInLeft(at("h2")) && input.haveChessInBottom(at("h2")));
    EXPECT_FALSE(input.haveChessInRight(at("h2")));
}

}  // namespace
}  // namespace xq::test
