/*
 * Drives a scene with a clock and fingers that the test moves, and checks timers, animated values,
 * the drawing tree, hit tests and gestures; the tests at the end check how texts are measured and
 * wrapped. In the scene tests, handlers append short strings to one shared list, which is emptied
 * when it is taken, so an expectation covers just what happened since the last take. The expected
 * times fit ticks of 25 ms. The text layout tests need no engine and rebuild the lines of a text
 * from caret positions.
 */
#include "base/utf8.h"
#include "platform/engine_fixture.h"
#include "platform/paint/text_layout.h"

namespace xq::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SceneTest : public EngineFixture {
protected:
    /// Writes down the time and the number of each event.
    AnimId timer(const AnimSpec& course) {
        const AnimId id = scene.createAnim(course);
        // The clock is read when the handler runs, so "2@300" names the tick that reported period
        // 2, not the moment at which that period ended.
        scene.setAnimHandler(id, {&owner, [this](const AnimEvent& event) {
                                      events.push_back(fmt::format("{}@{}", event.period,
                                                                   engine.system().getInt(sys::kTickTime)));
                                  }});
        return id;
    }

    // Makes a drawing take touches. What the handler returns, `passOn`, decides whether the touch
    // goes on to the drawing below. " outside" is added when the drawing first touched is no
    // longer the one under the finger.
    void listen(DrawingId id, const std::string& name, bool passOn = false) {
        scene.setTouchHandler(
            id, {&owner, [=, this](const Touch& touch) {
                     events.push_back(fmt::format("{} {}{}", name, int(touch.action),
                                                  touch.first == touch.current ? "" : " outside"));
                     return passOn;
                 }});
    }

    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

// The clock runs on from case to case, 125 ms each. The second case starts at 125 and its period
// ends at 125 + 30 + 50 = 205, so the tick at 225 reports it. A repeat of 1 ms reports once per
// tick and counts up by one: periods that pass between ticks are not made up for. The loop starts
// at 375 with periods ending at 415, 455 and 495, so a late report does not delay the next one.
TEST_F(SceneTest, TimersReportAtTheFirstTickAfterEachPeriod) {
    const std::vector<std::pair<AnimSpec, std::vector<std::string>>> cases{
        {{.durationMs = 10, .delayMs = -1}, {"1@25"}},
        {{.durationMs = 50, .delayMs = 30}, {"1@225"}},
        {{.mode = kAnimRepeat, .durationMs = 1}, {"1@275", "2@300", "3@325", "4@350", "5@375"}},
        {{.mode = kAnimLoop, .durationMs = 40}, {"1@425", "2@475", "3@500"}},
    };
    for (const auto& [course, expected] : cases) {
        const AnimId id = timer(course);
        advance(125);
        // A repeating timer left alive would write into the list of the next case.
        scene.destroy(id);
        EXPECT_EQ(takeEvents(), expected);
    }
}

TEST_F(SceneTest, ValuesFollowTheirMode) {
    const AnimId once = scene.createAnim({.from = 8, .to = 0, .durationMs = 100});
    const AnimId repeat = scene.createAnim({.mode = kAnimRepeat, .to = 8, .durationMs = 100});
    const AnimId loop = scene.createAnim({.mode = kAnimLoop, .to = 8, .durationMs = 100});
    // The running number is an index into the table and is rounded, not cut: after 125 of 150 ms
    // it is 2 * 125 / 150 = 1.67, which picks entry 2, the 3. After 25 ms it is 0.33, which picks
    // the 7.
    const AnimId indexed = scene.createAnim(
        {.to = 2, .durationMs = 150, .whole = true, .table = scene.createNumbers({7, 5, 3})});
    const auto values = [&] {
        return std::vector{*scene.animValue(once), *scene.animValue(repeat), *scene.animValue(loop),
                           *scene.animValue(indexed)};
    };
    advance(25);
    EXPECT_THAT(values(), ElementsAre(6, 2, 2, 7));
    // At 125 ms the first animation has ended and keeps its last value, the repeat is 25 ms into a
    // new run from 0, and the loop is 25 ms into its way back, at 8 - 2 = 6.
    advance(100);
    EXPECT_THAT(values(), ElementsAre(0, 2, 6, 3));
}

// Both timers are due at 25. The first one's handler runs first and silences the second, which
// would otherwise have written "1@25". The timer made inside the handler has no duration, yet
// waits for the next tick, at 50.
TEST_F(SceneTest, AHandlerMayDestroyAndMakeTimersThatAreDueInTheSameTick) {
    const AnimId first = scene.createAnim({.mode = kAnimRepeat, .durationMs = 1});
    const AnimId second = timer({.durationMs = 1});
    scene.setAnimHandler(first, {&owner, [&] {
                                     // The handler destroys its own timer while it runs. Without
                                     // this the repeat would make a new timer at each tick.
                                     scene.destroy(first);
                                     scene.destroy(second);
                                     timer({.durationMs = 0});
                                 }});
    advance(100);
    EXPECT_THAT(takeEvents(), ElementsAre("1@50"));
}

TEST_F(SceneTest, PropertiesMoveAndScaleTheSubtree) {
    const DrawingId piece = box(kRed, {100, 100, 100, 100});
    const DrawingId mark = box(kBlue, {50, 50, 10, 10}, piece);
    // Scaling by 2 about the centre turns 100..200 into 50..250, and the shift, halfway from 40 to
    // 0, adds 20 to x without being doubled. The mark's corner lies on that centre, so it lands at
    // 150 + 20 = 170 and just grows to 20 by 20.
    attach(piece, prop::Scale{2.0, 2.0, {kCenterDrawing}}, 0);
    attach(piece, prop::Translate{.x = scene.createAnim({.from = 40, .to = 0, .durationMs = 100})}, 1);
    advance(50);
    EXPECT_EQ(scene.screenRect(piece), (Rect{70, 50, 200, 200}));
    EXPECT_EQ(scene.screenRect(mark), (Rect{170, 150, 20, 20}));

    // Slot 0 held the scale. A second detach finds the slot empty and says so, while the shift in
    // slot 1 stays: 100 + 50 + 20 + 1 = 171.
    EXPECT_TRUE(scene.detachSlot(piece, 0));
    EXPECT_FALSE(scene.detachSlot(piece, 0));
    EXPECT_EQ(scene.toScreen(mark, {1, 2}), (Point{171, 152}));
}

TEST_F(SceneTest, TheTreeSurvivesCyclesAndStaleIds) {
    const DrawingId parent = box(kRed, {100, 100, 10, 10});
    const DrawingId child = box(kBlue, {5, 5, 10, 10}, parent);
    // The child already hangs below the parent, so this would close a ring. It is refused and the
    // tree stays as it was.
    EXPECT_FALSE(scene.setParent(parent, child));

    scene.destroy(parent);
    // An id that is no longer in use is ignored by calls that return nothing, and refused as a
    // parent.
    scene.destroy(parent);
    scene.setLevel(parent, 3);
    EXPECT_FALSE(scene.setParent(child, parent));
    // The child outlives its parent but loses its offset: it stood at 105, 105 and now stands at
    // 5, 5.
    EXPECT_EQ(scene.screenRect(child), (Rect{5, 5, 10, 10}));

    scene.clear();
    EXPECT_EQ(scene.counts(), SceneCounts{});
    // Clearing does not start the ids over, so an id kept from before cannot name a new drawing.
    EXPECT_GT(scene.createNode(), child);
}

TEST_F(SceneTest, TheTopmostDrawingThatTakesTouchesIsHit) {
    const DrawingId frame = scene.createNode();
    const DrawingId low = box(kRed, {0, 0, 100, 100});
    const DrawingId high = box(kBlue, {0, 0, 100, 100}, frame);
    box(kGreen, {0, 0, 100, 100}, high);  // a label
    listen(low, "low");
    listen(high, "high");
    // At equal levels the later sibling is on top. The frame was made before `low`, so all it
    // holds lies underneath, although `high` itself is younger than `low`.
    EXPECT_EQ(scene.hitTest({50, 50}), low);

    // Raising the frame raises its whole subtree. The label on top of `high` has no touch handler
    // and does not stop the touch, and a transparency of 0 does not keep `high` from being hit.
    scene.setLevel(frame, 1);
    scene.setTransparency(high, 0);
    EXPECT_EQ(scene.hitTest({50, 50}), high);
    // The clip of the frame also bounds hits on its children: x = 50 is beyond 40, x = 30 is
    // within.
    scene.setClip(frame, Rect{0, 0, 40, 100});
    EXPECT_EQ(scene.hitTest({50, 50}), low);
    EXPECT_EQ(scene.hitTest({30, 50}), high);
    scene.setPickable(high, false);
    EXPECT_EQ(scene.hitTest({30, 50}), low);
    scene.setVisible(low, false);
    EXPECT_FALSE(scene.hitTest({30, 50}));
}

// The row takes the touch and does not pass it on, so the list's touch handler stays silent, while
// its drag handler still follows the finger. Both keep the gesture when the finger moves to y =
// 500, outside both drawings.
TEST_F(SceneTest, ThePressedDrawingAndItsDraggableAncestorKeepTheGesture) {
    const DrawingId list = box(kRed, {0, 0, 200, 200});
    const DrawingId row = box(kBlue, {0, 0, 200, 50}, list);
    listen(row, "row");
    listen(list, "list");
    scene.setDragHandler(
        list, {&owner, [&](const Touch& touch) { events.push_back(fmt::format("drag {}", touch.y)); }});

    // A move with no press before it starts no gesture.
    engine.touch(kFingerMove, {10, 10});
    EXPECT_THAT(takeEvents(), IsEmpty());
    engine.touch(kFingerDown, {10, 10});
    engine.touch(kFingerMove, {10, 500});
    EXPECT_THAT(takeEvents(), ElementsAre("row 0", "drag 10", "row 1 outside", "drag 500"));
    // The pressed drawing is gone when the pause ends the gesture, so just the drag handler hears
    // of it, with the last known position.
    scene.destroy(row);
    engine.pause();
    EXPECT_THAT(takeEvents(), ElementsAre("drag 500"));
}

// The top drawing passes the touch on and the middle one does not, so the bottom one hears
// nothing. The release goes to the same two.
TEST_F(SceneTest, ATouchGoesOnDownwardsOnlyWhileHandlersAskForIt) {
    listen(box(kRed, {0, 0, 50, 50}), "bottom");
    listen(box(kRed, {0, 0, 50, 50}), "middle");
    listen(box(kRed, {0, 0, 50, 50}), "top", true);
    tap({10, 10});
    EXPECT_THAT(takeEvents(), ElementsAre("top 0", "middle 0", "top 2", "middle 2"));
}

TEST_F(SceneTest, TextsTakeTheirSizeFromBoxAndContent) {
    const auto sizeOf = [&](std::string text, Size box, TextLines lines) {
        return scene.resourceSize(
            scene.createText({.text = std::move(text), .box = box, .fontSize = 40, .lines = lines}));
    };
    // Four characters of size 40 are 160 wide, and one line is 50 high. A single line treats the
    // box as a minimum: 160 exceeds 100, but 80 exceeds 50. With several lines the width is that
    // of the box, two characters fit in 100, and two lines make 100 whatever the box's height.
    EXPECT_EQ(sizeOf("中国象棋", {}, kTextSingleLine), (Size{160, 50}));
    EXPECT_EQ(sizeOf("中国象棋", {100, 80}, kTextSingleLine), (Size{160, 80}));
    EXPECT_EQ(sizeOf("中国象棋", {100, 400}, kTextMultiLines), (Size{100, 100}));
    // A break in a single line does not add a line, and bytes that are not valid UTF-8 still take
    // up room.
    EXPECT_EQ(sizeOf("中\n国", {}, kTextSingleLine).height, 50);
    EXPECT_GT(sizeOf("\xff\xfe", {}, kTextSingleLine).width, 0);
}

/// The lines of a text as it is wrapped into a box of the message boxes' width and font.
std::vector<std::string> linesOf(std::string_view text, double width = 800) {
    const TextLayout layout({.text = std::string(text),
                             .box = {width, 0},
                             .align = kTextAlignCenter,
                             .fontSize = 60,
                             .lines = kTextMultiLines});
    std::vector<std::string> lines;
    std::optional<double> y;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        // Bytes of the form 10xxxxxx continue a character, so the caret is asked for once per
        // character, at its first byte.
        if ((static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80) continue;
        const double top = layout.caret(byte).y;
        // A new caret height means a new line. `y` starts out empty and differs from any height,
        // so the first character opens the first line.
        if (top != y) lines.emplace_back();
        y = top;
        lines.back() += utf8::first(text.substr(byte), 1);
    }
    return lines;
}

TEST(TextLayoutTest, LinesBreakWhereAReaderWould) {
    // At size 60 a box of 800 holds 13 full characters, 780 wide. The first text has 13 before its
    // comma, which would end at 840 and is allowed to overhang. The fourth text has 14 characters;
    // filling the first line would leave one alone, so it is split into 11 and 3.
    const std::vector<std::pair<std::string_view, std::vector<std::string>>> cases{
        // A closing mark may stand past the edge, rather than take a word's end along.
        {"中途离开游戏将损失本局积分，您确定要退出游戏?",
         {"中途离开游戏将损失本局积分，", "您确定要退出游戏?"}},
        {"guest_99...请求悔棋，您是否同意？", {"guest_99...请求悔棋，", "您是否同意？"}},
        {"亲，名字过长哦~(英文12个,中文4个)", {"亲，名字过长哦~(英文12个,", "中文4个)"}},
        // Not one or two letters alone, at either end.
        {"一二三四五六七八九十甲乙丙丁", {"一二三四五六七八九十甲", "乙丙丁"}},
        {"一，二三四五六七八九十甲乙丙丁戊", {"一，二三四五六七八九十甲乙", "丙丁戊"}},
        // Between words, and past a line that is well filled.
        {"Take back the last move, or play it again now",
         {"Take back the last move, or ", "play it again now"}},
        {"短，一二三四五六七八九十甲乙丙丁戊", {"短，一二三四五六七八九十甲", "乙丙丁戊"}},
        {"中国象棋\n楚河汉界", {"中国象棋\n", "楚河汉界"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(linesOf(text), lines) << text;

    // The box clips, and so the line with the mark is drawn tighter, to its width.
    const TextLayout question({.text = std::string(cases[0].first),
                               .box = {800, 0},
                               .align = kTextAlignCenter,
                               .fontSize = 60,
                               .lines = kTextMultiLines});
    EXPECT_GE(question.ink().x, 0);
    EXPECT_LE(question.ink().right(), 800);
}

TEST(TextLayoutTest, AWordLongerThanTheBoxIsStillBroken) {
    const std::vector<std::string> lines = linesOf("短 " + std::string(100, 'x'));
    // An assertion, because `lines[0]` is read next. The break at the space comes first, and only
    // then is the long word cut.
    ASSERT_GT(lines.size(), 3U);
    EXPECT_EQ(lines[0], "短 ");
}

}  // namespace
}  // namespace xq::platform
