/*
 * Checks scrolling from the bare arithmetic up to whole widgets. The Scroller tests feed finger
 * events and ticks into a scroller of their own and read the reports its callback collects. The
 * ScrollBar test maps offsets to rectangles, and the view tests send touches and keys to a built
 * scene and measure where its drawings end up. Offsets are 0 at the top and grow negative as the
 * content moves up; positive values lie past the top.
 */
#include <algorithm>

#include "base/game_config.h"
#include "ui_test.h"

namespace xq::test {
namespace {

using namespace layout;
using Report = Scroller::Report;

/// A frame of 500 over content of 2000, so that the offset rests between -1500 and 0.
class ScrollerTest : public UiTest {
protected:
    ScrollerTest() {
        scroller.setScrollCallback({&owner, [&](const Report& report) { reports.push_back(report); }});
    }

    /// A drag of 100 ms, whose release covers its last `lastStep` pixels.
    void swipe(double from, double distance, double lastStep) {
        // Earlier reports go first, so that counts and extremes describe this drag alone.
        reports.clear();
        scroller.setOffset(from);
        scroller.onEventTouch({kFingerDown, 0, 0});
        advance(100ms);
        scroller.onEventTouch({kFingerMove, 0, distance - lastStep});
        scroller.onEventTouch({kFingerUp, 0, distance});
    }

    Scroller scroller{500, 2000};
    std::vector<Report> reports;
};

TEST_F(ScrollerTest, ATapStartsAndStopsAndStrayEventsDoNothing) {
    // Neither this move without a press nor the second release below may add a report.
    scroller.onEventTouch({kFingerMove, 0, 40});
    scroller.onEventTouch({kFingerDown, 0, 50});
    scroller.onEventTouch({kFingerUp, 0, 50});
    scroller.onEventTouch({kFingerUp, 0, 90});
    EXPECT_THAT(reports, ElementsAre(Report{kScrollerStatusStart}, Report{kScrollerStatusMoving},
                                     Report{kScrollerStatusStop}));
}

TEST_F(ScrollerTest, FlingsForTwentyTicksAtTheSpeedOfTheDrag) {
    swipe(0, -200, -10);
    tick(19);
    EXPECT_EQ(reports.back().status, kScrollerStatusMoving);
    tick(10);
    // The drag gives 3 reports and the fling one for each of its 20 ticks. 29 ticks have passed by
    // now, so the last 9 added nothing.
    EXPECT_EQ(reports.size(), 3 + 20);
    EXPECT_EQ(reports.back().status, kScrollerStatusStop);
    // The last step of 10 is flung at 1.05 times its size: 10.5 a tick over 20 ticks adds 210 to
    // the 200 dragged, which ends at -410.
    EXPECT_NEAR(reports.back().offset, -200 - 10.5 * 20, 1e-6);
}

TEST_F(ScrollerTest, DoesNotFlingAfterAPauseOrATurn) {
    // With -0.5 the finger has almost stopped. With 10 it went to -210 and came back to -200,
    // against the direction of the drag. Both must stop at the release, without a tick.
    for (const double lastStep : {-0.5, 10.0}) {
        swipe(0, -200, lastStep);
        EXPECT_EQ(reports.back(), (Report{kScrollerStatusStop, 0, -200}));
    }
}

TEST_F(ScrollerTest, OvershootsByALimitedWayAndLandsExactlyOnTheEnd) {
    struct Case {
        double from, distance, furthest, end;
    };
    // In the first row the release at -1490 is 10 short of the end, so the new aim of -1650 is 160
    // away, and the factor 1.05 carries it 168, to -1658. Unlimited, the last step of -49 would go
    // 49 * 1.05 * 20 = 1029 further.
    const Case cases[] = {
        {-1000, -490, -1490 - 160 * 1.05, -1500},  // flings that are aimed anew at 150 past the end
        {-500, 490, -10 + 160 * 1.05, 0},
        {0, 151, 151, 0},  // too far out to fling
    };
    for (const auto& [from, distance, furthest, end] : cases) {
        swipe(from, distance, distance / 10);
        tick(40);
        // The overshoot is the extreme on the side the drag went to, hence the least offset for a
        // negative distance.
        const auto [least, most] = std::ranges::minmax(reports, {}, &Report::offset);
        EXPECT_NEAR(distance < 0 ? least.offset : most.offset, furthest, 1e-6);
        EXPECT_EQ(reports.back().status, kScrollerStatusStop);
        // Compared without tolerance, as a rest slightly off the end would leave the content out
        // of range.
        EXPECT_EQ(reports.back().offset, end);
    }
}

TEST_F(ScrollerTest, APressDuringAReboundSnapsToTheEnd) {
    // The release at -1700 is 200 past the end and starts the way back. The press must finish that
    // at once, and the 5 ticks after it must not move the content under the finger.
    swipe(-1500, -200, 0);
    tick(2);
    scroller.onEventTouch({kFingerDown, 0, 0});
    tick(5);
    EXPECT_EQ(reports.back(), (Report{kScrollerStatusMoving, 0, -1500}));
}

TEST_F(ScrollerTest, ShortContentReturnsToTheTop) {
    // Content of 100 fits the frame of 500, so 0 is the one place to rest, whichever way it was
    // pulled.
    scroller.setMaxHeight(100);
    for (const double distance : {-80.0, 80.0}) {
        swipe(0, distance, distance / 10);
        tick(40);
        EXPECT_EQ(scroller.getOffset(), 0);
    }
}

class ScrollBarTest : public UiTest {};

TEST_F(ScrollBarTest, ShowsThePartInViewAndShrinksPastTheEnds) {
    ScrollBar bar({5, 100}, 8, 200, 800);
    struct Case {
        double offset, y, length;
    };
    // The length is 200 * 200 / 800 = 50, and an offset of -300 moves the bar by 300 * 200 / 800 =
    // 75. Past an end it loses a quarter of the excess: 80 too far leaves 50 - 20 = 30, with the
    // outer edge held at 100 or 300. It stays at least 8 long.
    for (const auto& [offset, y, length] :
         {Case{0, 100, 50}, Case{-300, 175, 50}, Case{-600, 250, 50}, Case{80, 100, 30}, Case{900, 100, 8},
          Case{-680, 270, 30}, Case{-2000, 292, 8}}) {
        bar.setScrollPos(offset);
        EXPECT_EQ(bar.getRect(), (Rect{5, y, 8, length})) << offset;
    }

    bar.setScrollHeight(1e7);
    bar.setScrollPos(-5e6);
    EXPECT_EQ(bar.getRect(), (Rect{5, 200, 8, 8}));

    bar.setScrollHeight(200);
    bar.setScrollPos(10);
    EXPECT_FALSE(bar.getVisible());
}

/// Four buttons of 105 in a box of 300: 120 too many.
class ScrollViewTest : public UiTest {
protected:
    // The view stacks its children itself, so the y of 44 has no effect. offset() relies on this
    // when it takes "a" at the box's top, 100, for an offset of 0.
    static Layout row(std::string_view name) {
        return button(name, BUTTON_PICTURE).at(33, 44).size(300, 105);
    }

    double offset() { return rectOf(scene->get("a"))->y - 100; }
    double barAlpha() { return findPicture(ScrollBar::s_bgImage).value_or(Seen{.alpha = 0}).alpha; }

    ScrollView& box = build<ScrollView>(
        scrollView("box", {row("a"), row("b"), row("c"), row("d")}).at(100, 100).size(400, 300));
};

TEST_F(ScrollViewTest, ATapClicksAButtonAndADragOnItScrolls) {
    for (const char* name : {"b", "c", "d"}) scene->get<Button>(name).setOnClick({&owner, note(name)});
    tap(Point{200, 250});
    tap(Point{200, 450});  // "d" lies there, but outside the box
    EXPECT_THAT(takeHeard(), ElementsAre("b"));

    // The press falls on "c", which lies from 310 to 415. Turning into a scroll must take back its
    // grey colour and its click. Moved up by 100, "d" then covers 315 to 420.
    drag({200, 380}, {200, 280});
    EXPECT_EQ(offset(), -100);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(scene->get("c").getColor(), kWhite);
    tap(Point{200, 380});
    EXPECT_THAT(heard, ElementsAre("d"));
}

TEST_F(ScrollViewTest, TheBarShowsWhileItScrollsAndThenFades) {
    EXPECT_EQ(barAlpha(), 0);
    // At x 450 the finger is beside the buttons, which end at 400, but still inside the box.
    drag({450, 380}, {450, 330});
    EXPECT_EQ(findPicture(ScrollBar::s_bgImage)->rect.x, 492);
    advance(150ms);
    EXPECT_NEAR(barAlpha(), 0.5, 0.1);
    advance(200ms);
    EXPECT_EQ(barAlpha(), 0);
}

TEST_F(ScrollViewTest, KeysStepByFiftyAndGoOnFromADrag) {
    std::vector<double> offsets;
    // The content is 120 too tall, yet keys go in whole steps of 50, so the third press reaches
    // -150 and the fourth does nothing.
    for (const auto key : {DOWN_KEY, DOWN_KEY, DOWN_KEY, DOWN_KEY, LEFT_KEY, UP_KEY, UP_KEY, UP_KEY}) {
        EXPECT_FALSE(box.onKeyDown(key));
        EXPECT_EQ(box.currentHight(), offset());
        offsets.push_back(offset());
    }
    EXPECT_THAT(offsets, ElementsAre(-50, -100, -150, -150, -150, -100, -50, 0));
    EXPECT_TRUE(box.onKeyDown(UP_KEY));

    // From -70 the key goes to the next multiple of 50, not 50 further to -20.
    drag({200, 380}, {200, 310});
    EXPECT_FALSE(box.onKeyDown(UP_KEY));
    EXPECT_EQ(offset(), -50);
}

TEST_F(ScrollViewTest, HidingItDuringAReboundLeavesTheContentInRange) {
    drag({200, 150}, {200, 350});
    tick(2);
    box.setVisible(false);
    box.setVisible(true);
    EXPECT_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, StartsAfreshWhenEmptied) {
    // Leaves an offset of -50, which would misplace the new child if emptying the box kept it.
    box.onKeyDown(DOWN_KEY);
    EXPECT_TRUE(box.removeChild(*box.getChildByName("d")));
    box.removeAllChildren();
    const auto& only = box.emplaceChild<Image>(BUTTON_PICTURE);
    box.onKeyDown(DOWN_KEY);
    EXPECT_EQ(rectOf(only)->origin(), (Point{100, 100}));
    EXPECT_EQ(box.getScrollBar(), nullptr);
}

class ScrollViewExTest : public UiTest {};

TEST_F(ScrollViewExTest, KeepsPositionsAndGrowsToHoldThem) {
    auto& box =
        build<ScrollViewEx>(scrollViewEx("box", {image("low", BUTTON_PICTURE).at(10, 400).size(50, 100),
                                                 image("wide", BUTTON_PICTURE).at(200, 0).size(300, 50)})
                                .size(400, 300));
    EXPECT_EQ(scene->get("low").getPos(), (Point{10, 400}));
    // The width grows to 200 + 300 = 500, and the bar moves with the right edge to 492. The height
    // stays, so the lowest child, ending at 500, gives a limit of 300 - 500 = -200.
    EXPECT_EQ(box.getSize(), (Size{500, 300}));
    EXPECT_EQ(box.getScrollBar()->x(), 492);
    EXPECT_EQ(box.getScroller().getBottomLimit(), -200);
}

class TextViewTest : public UiTest {
protected:
    const std::string essay = repeated("车马炮", 60);
};

TEST_F(TextViewTest, GrowsWithItsTextWhenItHasNoHeight) {
    TextView free("短", {300, 0});
    const double oneLine = free.getSize().height;
    free.setText(essay);
    EXPECT_GT(free.getSize().height, 10 * oneLine);
    EXPECT_EQ(free.getScrollBar(), nullptr);
}

TEST_F(TextViewTest, ScrollsOnlyWhileTheTextIsTallerThanTheBox) {
    auto& view = build<TextView>(textView("view", essay).at(100, 100).size(300, 130));
    drag({150, 200}, {150, 120});
    EXPECT_EQ(view.getTextDrawing().y(), -80);

    view.scrollTo(-10);
    advance(1s);
    EXPECT_EQ(view.getTextDrawing().y(), -10);
    EXPECT_EQ(findPicture(ScrollBar::s_bgImage)->alpha, 1);

    // Pulls the text past its top, so that the short text arrives during the way back. Nothing
    // left over from that may move it, and neither may the next drag.
    drag({150, 120}, {150, 220});
    view.setText("短");
    tick(5);
    drag({150, 110}, {150, 60});
    EXPECT_EQ(view.getTextDrawing().y(), 0);
    EXPECT_FALSE(showsPicture(ScrollBar::s_bgImage));
}

}  // namespace
}  // namespace xq::test
