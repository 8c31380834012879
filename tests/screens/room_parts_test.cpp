/*
 * Checks the smaller parts of the room screen by what a player would see: texts, pictures,
 * rectangles and transparency, looked up in the scene after the test clock has been advanced. The
 * tests with animations depend on the sum of the advances since each play call. The button and
 * seat tests feed in states directly and check what each leaves enabled or shown.
 */
#include <fmt/core.h>

#include "online/user.h"
#include "screens/room/chat_message_anim.h"
#include "screens/room/request_buttons.h"
#include "screens/room/room_home_scroll.h"
#include "screens/room/room_view.h"
#include "screens/room/seat_panel.h"
#include "support/test_app.h"

namespace xq::test {
namespace {

class RoomPartsTest : public EngineTest {
protected:
    RoomPartsTest() { scene.getRoot()->setVisible(true); }

    // A name that isn't found and one with no content both give an empty string.
    std::string content(std::string_view name) {
        const std::optional<Seen> seen = findNamed(name);
        return seen ? seen->content : "";
    }

    Scene scene{room_view()};
};

TEST_F(RoomPartsTest, BubblesHoldAndFadeEachByItself) {
    ChatMessageAnim bubbles(*scene.getRoot());
    bubbles.play(ChatMessageAnim::PLAYER, "一");
    bubbles.play(ChatMessageAnim::OPPONENT, "二");
    advance(1s);
    bubbles.play(ChatMessageAnim::PLAYER, "三");
    EXPECT_FALSE(showsText("一"));

    // The second text is now 1800 ms old and half faded, and at 2200 ms it is gone. The third,
    // started a second later, is then 1200 ms old and must still be opaque.
    advance(800ms);
    EXPECT_NEAR(findText("二").value().alpha, 0.5, 0.1);
    advance(400ms);
    EXPECT_FALSE(showsText("二") || showsPicture("drawable/chat_show_bg_2.png"));
    EXPECT_EQ(findText("三").value().alpha, 1);
}

TEST_F(RoomPartsTest, ABubbleLeavesItsSpeakersNamePortraitAndClocksInSight) {
    User player;
    player.setName("Longnick1234");
    ChatMessageAnim bubbles(*scene.getRoot());
    for (const auto& [seatName, speaker] :
         {std::pair{"up", ChatMessageAnim::OPPONENT}, {"down", ChatMessageAnim::PLAYER}}) {
        SCOPED_TRACE(seatName);
        SeatPanel seat(scene, seatName);
        // The seat is filled and its clocks shown before the bubble plays, because value() throws
        // for a part that can't be found.
        seat.seat(player);
        seat.setTimeFrameVisible(true);
        bubbles.play(speaker, "快点吧，我等到花儿都谢了");
        const Rect bubble =
            findPicture(fmt::format("drawable/chat_show_bg_{}.png", static_cast<int>(speaker))).value().rect;
        for (const std::string_view part : {"user_name", "user_icon_bg", "timeframe_bg"}) {
            const Rect covered = findNamed(fmt::format("{}_{}", seatName, part)).value().rect;
            EXPECT_TRUE(bubble.intersected(covered).isEmpty()) << part;
        }
    }
}

TEST_F(RoomPartsTest, ALongLineScrollsByOneAreaAndLetsTouchesThrough) {
    int touches = 0;
    scene.get("room_bg").setEventTouch({&owner, [&] { ++touches; }});
    std::string line;
    for (int i = 0; i < 60; ++i) line += "象";
    ChatMessageAnim bubbles(*scene.getRoot());
    bubbles.play(ChatMessageAnim::SYSTEM, line);
    // Taken before time moves on, as the starting point for the scroll of 130.
    const double top = findText(line).value().rect.y;
    tap({1000, 80});
    EXPECT_GT(touches, 0);

    advance(2900ms);
    EXPECT_EQ(findText(line).value().rect.y, top - 130);
    EXPECT_FALSE(showsPicture("ui/scroll.png"));
    advance(1200ms);
    EXPECT_FALSE(showsText(line));
}

TEST_F(RoomPartsTest, TheAwayPanelSlidesInCountsDownAndLeaves) {
    auto& panel = scene.getRoot()->emplaceChild<RoomHomeScroll>();
    panel.play("离开", 3);
    advance(150ms);
    EXPECT_EQ(rectOf(panel).value().x, 1195);
    // A second call while the panel is up is ignored: the first text and its count of 3 go on, so
    // 1350 ms after the start it shows 00:02.
    panel.play("掉线", 50);
    advance(1200ms);
    EXPECT_EQ(rectOf(panel).value().x, 800);
    EXPECT_TRUE(showsText("离开") && showsText("00:02"));
    advance(2100ms);
    EXPECT_TRUE(showsText("00:00"));
    advance(600ms);
    EXPECT_FALSE(rectOf(panel));

    // Without a given time the count starts from 90 seconds, which reads 01:29 after the first
    // one.
    panel.play("掉线", std::nullopt);
    advance(1400ms);
    EXPECT_TRUE(showsText("01:29"));
}

TEST_F(RoomPartsTest, TheAwayPanelChangesItsMindHalfway) {
    auto& panel = scene.getRoot()->emplaceChild<RoomHomeScroll>();
    panel.play("离开", 30);
    advance(100ms);
    panel.close();
    advance(250ms);
    EXPECT_FALSE(rectOf(panel));

    panel.play("离开", 30);
    advance(1s);
    panel.close();
    advance(100ms);
    // Unlike a call while the panel is staying, one made while it leaves takes effect: it returns
    // with the new text and its own count.
    panel.play("掉线", 20);
    advance(1400ms);
    EXPECT_EQ(rectOf(panel).value().x, 800);
    EXPECT_TRUE(showsText("掉线") && showsText("00:19"));
}

TEST_F(RoomPartsTest, OnlineOnlyTheOwnLastMoveCanBeTakenBackAndSurrenderWaits) {
    RequestButtons buttons(scene);
    for (const SideFlag side : {FLAG_RED, FLAG_BLACK}) {
        buttons.onStatus(STATUS_TABLE_ACTIVE_RED, side, false, false);
        // The second round reuses buttons whose last game is over, so the start must bring them
        // back into use.
        buttons.onGameStart();
        EXPECT_FALSE(buttons.undo().isEnabled());
        // The last argument is true only for red here. Taking back needs both that flag and the
        // opponent's turn.
        buttons.onStatus(STATUS_TABLE_ACTIVE_BLACK, side, false, side == FLAG_RED);
        EXPECT_EQ(buttons.undo().isEnabled(), side == FLAG_RED);
        buttons.onStatus(STATUS_TABLE_ACTIVE_RED, side, false, true);
        EXPECT_EQ(buttons.undo().isEnabled(), side == FLAG_BLACK);
        buttons.onStatus(STATUS_TABLE_ACTIVE_RED, side, false, false);
        EXPECT_FALSE(buttons.undo().isEnabled()) << "take-backs have left no move of the player's own";

        buttons.onTimeUsed(180);
        EXPECT_FALSE(buttons.surrender().isEnabled());
        // Surrender opens only past 180, not at it.
        buttons.onTimeUsed(181);
        EXPECT_TRUE(buttons.surrender().isEnabled());

        buttons.onStatus(STATUS_TABLE_OVER, side, false, false);
        buttons.onTimeUsed(182);
        EXPECT_FALSE(buttons.undo().isEnabled() || buttons.draw().isEnabled() ||
                     buttons.surrender().isEnabled());
    }
}

TEST_F(RoomPartsTest, ASeatCountsCapturesAndLabelsTheReadSeconds) {
    SeatPanel seat(scene, "up");
    const PieceCode pawn = pieceCode(SIDE_BLACK, PIECE_PAWN);
    seat.setDieChess({{pawn, 3}}, SIDE_BLACK);
    // An empty list leaves the earlier count in place; only an explicit 0, as below, clears the
    // slot.
    seat.setDieChess({}, SIDE_BLACK);
    EXPECT_EQ(content("up_chess7_pc"), "drawable/bpawn_dead.png");
    EXPECT_EQ(content("up_chess7_num"), "drawable/num_3.png");
    seat.setDieChess({{pawn, 0}}, SIDE_BLACK);
    EXPECT_EQ(content("up_chess7_pc"), "");

    User player;
    player.setTimeout3(30);
    seat.setTimeFrameVisible(true);
    // With the first time used up, the panel switches to the third, 30 seconds, and to its label;
    // 600 left brings the other label back.
    player.setTimeout1(0);
    seat.showClocks(player);
    EXPECT_EQ(content("up_timeout2_img"), TIMEOUT3_IMG_FILE);
    EXPECT_EQ(content("up_timeout2_text"), "0:30");
    player.setTimeout1(600);
    seat.showClocks(player);
    EXPECT_EQ(content("up_timeout2_img"), TIMEOUT2_IMG_FILE);
}

}  // namespace
}  // namespace xq::test
