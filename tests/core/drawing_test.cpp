/*
 * Exercises drawings and image resources in a running test engine: input goes in as taps and
 * drags, time passes through advance(), and results are read from the screen or from the engine's
 * counts. A drawing is placed relative to its parent and dies with it. Properties alter the
 * painted rectangle, rectOf(), and leave getRect() as it was. A drawing destroyed while its own
 * handler runs can still be called until the handler returns, but counts as gone.
 */
#include "core/drawing.h"

#include "core/anim_tip.h"
#include "core/config.h"
#include "core/framerate.h"
#include "core/system.h"
#include "support/test_app.h"

namespace xq {
namespace {

// Boxes made without a rectangle cover the same 100 by 100 pixels, so the later one lies on top.
class Box : public DrawingEmpty {
public:
    explicit Box(Rect rect = {0, 0, 100, 100}) {
        setPos(rect.origin());
        setSize(rect.size());
    }
};

using Drawings = test::EngineTest;

TEST_F(Drawings, ChildrenMoveBetweenParentsAndTheRoot) {
    Box left({10, 20, 0, 0});
    Box right({500, 0, 0, 0});
    Box& child = left.emplaceChild<Box>(Rect{20, 20, 5, 5});
    child.setName("twin");
    left.emplaceChild<Box>().setName("twin");
    child.emplaceChild<Box>().setName("grandchild");
    EXPECT_EQ(left.getChildByName("twin"), &child);
    EXPECT_EQ(left.getChildByName("grandchild"), nullptr);
    // The child's origin on the screen is (10 + 20, 20 + 20) = (30, 40), and (100, 100) less that
    // is (70, 60).
    EXPECT_EQ(child.convertSurfacePointToView({100, 100}), (Point{70, 60}));

    right.adoptChild(child);
    EXPECT_EQ(left.getChildren().size(), 1u);
    // The place relative to the parent is kept, so on the screen the child jumps to 500 + 20.
    EXPECT_EQ(child.convertPointToSurface(), (Point{520, 20}));

    child.addToRoot();
    EXPECT_EQ(child.getParent(), nullptr);
    EXPECT_EQ(rectOf(child), (Rect{20, 20, 5, 5}));

    left.adoptChild(child);
    EXPECT_EQ(right.removeChild(child), nullptr);
    const Owned<DrawingBase> removed = left.removeChild(child);
    EXPECT_EQ(rectOf(*removed), (Rect{20, 20, 5, 5}));
}

TEST_F(Drawings, DestroyingOneFreesAllThatItMade) {
    const auto before = engine().scene().counts();
    const auto fill = [](DrawingBase& parent) -> DrawingBase& {
        auto& image = parent.emplaceChild<DrawingImage>(std::make_shared<ResImage>(AnimTip::PICTURE));
        // A looping animation does not end by itself, so it stays in the counts unless its drawing
        // frees it.
        image.addPropScale(0, {kAnimLoop, 1s}, Sweep{1, 2}, Sweep{1, 2});
        image.emplaceChild<Box>().setClipRes(std::make_unique<ResRectRound>(Rect{0, 0, 50, 50}, 5, 3));
        return image;
    };
    {
        Box member;
        fill(member).retire();
        EXPECT_TRUE(member.getChildren().empty());
        fill(member);
        member.removeAllChildren();
        EXPECT_EQ(System::getDrawingNum(), before.drawings + 1);
        fill(member);
        // The parent is a temporary that dies at the end of this statement and takes its new child
        // along.
        fill(*makeOwned<Box>());
        DrawingBase& stray = fill(member);
        // Once at the root, the drawing is no longer one of member's children, so member's end
        // would not reach it.
        stray.addToRoot();
        stray.retire();
    }
    EXPECT_EQ(engine().scene().counts(), before);
}

TEST_F(Drawings, AHandlerMayDestroyItsTreeAndGoOnUsingIt) {
    auto dialog = makeOwned<Box>();
    auto& button =
        dialog->emplaceChild<DrawingImage>(std::make_shared<ResText>("OK", Size{100, 100}, TextStyle{}));
    int calls = 0;
    button.setEventTouch({&owner, [&] {
                              ++calls;
                              // This destroys the button whose handler is running. The calls below
                              // must neither fail nor bring it back to the screen.
                              dialog.reset();
                              EXPECT_TRUE(texts().empty());
                              button.setVisible(true);
                              button.addToRoot();
                              button.setFocus(true);
                              EXPECT_FALSE(button.emplaceChild<Box>().isAlive());
                          }});
    tap({50, 50});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(System::getDrawingNum(), 0);
}

TEST_F(Drawings, ATouchGoesOnOnlyWhenTheHandlerSaysSo) {
    Box below;
    Box above;
    std::string heard;
    below.setEventTouch({&owner, [&] { heard += 'b'; }});
    above.setEventTouch({&owner, [&](const TouchEvent& touch) {
                             heard += 'a';
                             return touch.x < 50;
                         }});
    tap({80, 10});
    // A tap is a press and a lift, so a handler that hears it adds two letters. Returning true
    // passes the touch on to the drawing below, the opposite of what true does for a listener of
    // the event dispatcher.
    EXPECT_EQ(std::exchange(heard, ""), "aa");
    tap({20, 10});
    EXPECT_EQ(std::exchange(heard, ""), "abab");
    above.setEventTouch({});
    tap({80, 10});
    EXPECT_EQ(heard, "bb");
}

TEST_F(Drawings, AnAncestorHearsTheDragOfATouchedChild) {
    Box list;
    Box& row = list.emplaceChild<Box>();
    row.setEventTouch({&owner, [] {}});
    std::vector<TouchEvent> drags;
    list.setEventDrag({&owner, [&](const TouchEvent& touch) { drags.push_back(touch); }});
    drag({10, 10}, {10, 300}, test::TICK);
    ASSERT_EQ(drags.size(), 3u);
    // The drag carries the id of the drawing that was pressed, which is the row and not the list
    // that listens.
    EXPECT_EQ(drags.front().first, row.id());
    EXPECT_TRUE(drags.front().isOverPressed());
    EXPECT_EQ(drags.back().point(), (Point{10, 300}));
    EXPECT_FALSE(drags.back().isOverPressed());
}

TEST_F(Drawings, ADoubleTapSwallowsItsLiftsAndDelaysASingleOne) {
    Box box;
    std::string heard;
    // The action serves as an index: 0 to 3 become d, m, u and c.
    box.setEventTouch({&owner, [&](const TouchEvent& touch) { heard += "dmuc"[touch.action]; }});
    box.setEventDoubleClick({&owner, [&] { heard += '2'; }});

    tap({50, 50});
    advance(400ms);
    tap({55, 50});
    advance(1s);
    // The first lift is held back to see whether a second press follows; here one does, and both
    // lifts are dropped.
    EXPECT_EQ(std::exchange(heard, ""), "dd2");

    // 10 pixels on each axis still count as a tap, so the move is left out and the lift comes
    // late. The 11 pixels further down make a drag, which is reported in full.
    drag({50, 50}, {60, 60}, test::TICK);
    advance(450ms);
    EXPECT_EQ(heard, "d");
    tick();
    EXPECT_EQ(std::exchange(heard, ""), "du");

    drag({50, 50}, {61, 50}, test::TICK);
    advance(1s);
    EXPECT_EQ(heard, "dmu");
}

TEST_F(Drawings, MadePropertiesHoldTheirSlotAndDieWithIt) {
    Box box;
    const auto [x, y] = box.addPropTranslate(1, {kAnimNormal, 100ms}, Sweep{0, 40}, std::nullopt);
    EXPECT_NE(x, nullptr);
    EXPECT_EQ(y, nullptr);
    EXPECT_EQ(box.addPropTransparency(1, {kAnimNormal, 100ms}, {1, 0}), nullptr);
    advance(1s);
    EXPECT_EQ(rectOf(box), (Rect{40, 0, 100, 100}));

    EXPECT_TRUE(box.removeProp(1));
    EXPECT_FALSE(box.removeProp(1));
    EXPECT_EQ(rectOf(box), box.getRect());
    EXPECT_EQ(System::getAnimNum() + System::getPropNum(), 0);
}

TEST_F(Drawings, ASharedPropertyStaysItsMakersAndDetachesItself) {
    Box first;
    Box second;
    {
        PropScaleSolid scale(1, 1, {kCenterDrawing});
        first.addProp(scale, 0);
        second.addProp(scale, 0);
        scale.set(1.5, 2);
        // The result is false although the property is detached here: it belongs to the test and
        // is not destroyed.
        EXPECT_FALSE(first.removePropByID(scale.id()));
        EXPECT_EQ(rectOf(first), first.getRect());
        // Scaled about the centre (50, 50), a width of 150 starts at 50 - 75 = -25 and a height of
        // 200 at 50 - 100 = -50.
        EXPECT_EQ(rectOf(second), (Rect{-25, -50, 150, 200}));
    }
    EXPECT_EQ(rectOf(second), second.getRect());
}

TEST_F(Drawings, OnePointerBobsAboveTheFocusedDrawing) {
    Box first({100, 500, 300, 50});
    Box second({0, 200, 108, 50});
    first.setFocus(false);
    EXPECT_EQ(System::getDrawingNum(), 2);

    first.setTipOffset(640, 330);
    first.setFocus(true);
    advance(250ms);
    // The offset counts from the middle of the upper edge: 100 + 150 + 640 = 890, and less half
    // the pointer's width of 108 that is 836.
    EXPECT_EQ(findPicture(AnimTip::PICTURE).value().rect, (Rect{836, 707.75, 108, 163}));
    advance(250ms);
    EXPECT_EQ(findPicture(AnimTip::PICTURE).value().rect.y, 717.75);

    second.setFocus(true);
    EXPECT_EQ(focus(), (Point{54, 200}));
    EXPECT_EQ(pictures().size(), 1u);
    // second has the focus by now, yet taking it from first removes the pointer all the same.
    first.setFocus(false);
    EXPECT_TRUE(pictures().empty());
}

TEST_F(Drawings, ThePointerMarksWhatIsAtTheTopOfTheScreenFromBelow) {
    Box topRank({512, 18, 104, 104});
    Box highButton({1553, 70, 200, 80});
    topRank.setFocus(true);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Rect pointer = findPicture(AnimTip::PICTURE).value().rect;
        EXPECT_GE(pointer.y, 0) << "the whole of it is on the screen";
        EXPECT_GT(pointer.bottom(), topRank.getRect().bottom());
        EXPECT_LT(pointer.y, topRank.getRect().bottom()) << "and it reaches into what it marks";
        advance(125ms);
    }
    EXPECT_EQ(focus(), (Point{564, 18}));

    highButton.setFocus(true);
    EXPECT_LT(findPicture(AnimTip::PICTURE).value().rect.bottom(), highButton.getRect().bottom())
        << "there is room above it";
}

TEST_F(Drawings, APolygonFillsItsRoundedOutline) {
    DrawingPolygon polygon(
        std::make_shared<ResRectRoundInterpolate>(Rect{100, 100, 200, 100}, 40, 8, false, 5));
    polygon.setFill(true);
    for (const Point inside : {Point{200, 150}, {103, 150}, {200, 197}}) EXPECT_EQ(pixel(inside), kWhite);
    // The arc of the first corner has its centre at (140, 140); (103, 103) is about 52 pixels away
    // from it and so outside the radius of 40.
    for (const Point corner : {Point{103, 103}, {297, 103}, {297, 197}, {103, 197}})
        EXPECT_EQ(pixel(corner), kBlack);
}

TEST_F(Drawings, TheFrameRateOverlayIsMadeOnce) {
    showFrameRate();
    showFrameRate();
    advance(2s);
    EXPECT_EQ(texts().size(), 1u);
    EXPECT_TRUE(showsText("fps "));
}

using Resources = test::EngineTest;

TEST_F(Resources, AnImageTakesTheSizeOfItsRectangleOrOfItsFile) {
    const Size whole = ResImage(AnimTip::PICTURE).getSize();
    EXPECT_GT(whole.width, 30);
    const auto res = std::make_shared<ResImage>(Picture(std::string(AnimTip::PICTURE), {10, 20, 30, 40}));
    EXPECT_EQ(DrawingImage(res).getSize(), (Size{30, 40}));
    res->setFile(AnimTip::PICTURE);
    EXPECT_EQ(res->getSize(), whole);
    EXPECT_FALSE(res->getSubRect());
    EXPECT_EQ(ResImage("missing.png").getSize(), Size{});
}

TEST_F(Resources, TheFormatComesFromTheArgumentThenTheFileThenTheFolder) {
    ResConfig& config = ResConfig::getInstance();
    config.Path = "skin/";
    config.FormatFileMap["ui/a.png"] = kRGB565;
    // The keys are written without Path, which shows up just in the full file name.
    config.FormatFolderMap["ui/"] = kRGBA4444;
    EXPECT_EQ(ResImage("ui/a.png", kRGBA5551).getFormat(), kRGBA5551);
    EXPECT_EQ(ResImage("ui/b.png").getFormat(), kRGBA4444);
    EXPECT_EQ(ResImage("b.png").getFormat(), kRGBA8888);

    ResImage image("ui/a.png");
    image.setFile("ui/b.png");
    // The format is settled when the image is made and outlasts a change of file; by its folder,
    // b.png would get kRGBA4444.
    EXPECT_EQ(image.getFormat(), kRGB565);
    EXPECT_EQ(image.getFileName(), "skin/ui/b.png");
}

TEST_F(Resources, ANewTextKeepsTheLastRenderedBoxAndTheColour) {
    const Color red{255, 0, 0};
    const auto text = std::make_shared<ResText>("a long first text", Size{}, TextStyle{.color = red});
    const DrawingImage label(text);
    text->setText("a");
    // The box of the long text stays until a size is given, and an empty size means to measure
    // again. The label keeps the width that it had when it was made.
    EXPECT_EQ(text->getSize(), label.getSize());
    EXPECT_EQ(findText("a").value().color, red);
    text->setText("a", Size{});
    EXPECT_LT(text->getSize().width, label.width());
}

}  // namespace
}  // namespace xq
