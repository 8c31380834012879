/*
 * Draws small scenes in a test application, moves its clock on and compares single pixels with
 * expected colours. The fixture writes one four-coloured picture to the data folder, and the tests
 * load it whole or by quarters. Since each quarter has its own colour, one sample tells which part
 * of the picture landed there, and so whether a turn, clip or stretch went the right way.
 */
#include "core/drawing.h"
#include "core/system.h"
#include "platform/paint/bitmap.h"
#include "support/test_app.h"

namespace xq {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};

/// What the wrappers ask for, checked in the pixels of the frame.
class Rendering : public test::EngineTest {
protected:
    /// 100 x 100, in the quarters red and green over blue and white.
    Rendering() {
        constexpr std::uint32_t kQuarters[2][2] = {{0xff0000, 0x00ff00}, {0x0000ff, 0xffffff}};
        platform::Bitmap bitmap(100, 100, true);
        for (int y = 0; y < 100; ++y) {
            // Integer division picks the quarter: x = 20, y = 75 reads kQuarters[1][0], which is
            // blue.
            for (int x = 0; x < 100; ++x) bitmap.row(y)[x] = kQuarters[y / 50][x / 50];
        }
        EXPECT_TRUE(bitmap.savePng(m_file));
    }

    std::shared_ptr<ResImage> quarters() const { return std::make_shared<ResImage>(m_file); }
    std::shared_ptr<ResImage> quarterAt(Point corner) const {
        return std::make_shared<ResImage>(Picture(m_file, Rect::of(corner, {50, 50})));
    }

private:
    std::string m_file = dataDir() / "quarters.png";
};

TEST_F(Rendering, AColourPropertyTintsByItsOwnChannels) {
    DrawingImage image(quarters());
    // The sample lies in the white quarter, where a tint shows unmixed. Halfway, red is 127.5, cut
    // to 127, and blue is 100; green has no sweep and stays at 255.
    image.addPropColor(0, {.duration = 100ms}, Sweep{255, 0}, std::nullopt, Sweep{0, 200});
    advance(50ms);
    EXPECT_EQ(pixel({75, 75}), (Color{127, 255, 100}));
    advance(1s);
    EXPECT_EQ(pixel({75, 75}), (Color{0, 255, 200}));
    image.removeProp(0);
    EXPECT_EQ(pixel({75, 75}), kWhite);
}

TEST_F(Rendering, ARotationTurnsClockwiseAroundItsPivot) {
    DrawingImage image(quarters());
    image.setPos(500, 500);
    // The middle of the red quarter starts at (525, 525). A clockwise quarter turn takes an offset
    // (x, y) from the pivot to (-y, x): around the corner (25, 25) becomes (-25, 25), hence (475,
    // 525).
    const std::pair<Pivot, Point> redAfterAQuarterTurn[]{
        {{}, {475, 525}}, {{kCenterDrawing}, {575, 525}}, {{kCenterXY, {100, 0}}, {575, 425}}};
    for (const auto& [pivot, red] : redAfterAQuarterTurn) {
        image.addPropRotate(0, {.duration = 100ms}, {0, 90}, pivot);
        advance(100ms);
        EXPECT_EQ(pixel(red), kRed) << pivot.mode;
        image.removeProp(0);
    }

    PropRotateSolid fixed(0, {kCenterDrawing});
    image.addProp(fixed, 0);
    EXPECT_EQ(pixel({525, 525}), kRed);
    fixed.set(180);
    EXPECT_EQ(pixel({525, 525}), kWhite);
}

TEST_F(Rendering, AClipPropertyMovesOneEdgeInTheParentsCoordinates) {
    DrawingEmpty parent;
    parent.setPos(100, 100);
    auto& image = parent.emplaceChild<DrawingImage>(quarters());
    image.setPos(20, 30);
    const AnimDouble top(kAnimNormal, 30, 130, 100ms);
    const PropClip clip(nullptr, &top, nullptr, nullptr);
    image.addProp(clip, 0);
    EXPECT_EQ(pixel({120, 130}), kRed);
    advance(75ms);
    // After 75 ms the top edge is at 30 + 75 = 105 in the parent, which is 205 on the screen. The
    // null edges clip nothing, so the last pixel at (219, 229) still shows.
    EXPECT_EQ(pixel({120, 204}), kBlack);
    EXPECT_EQ(pixel({120, 205}), kBlue);
    EXPECT_EQ(pixel({219, 229}), kWhite);
}

TEST_F(Rendering, AddedPicturesShowByIndexUntilTheyAreRemoved) {
    DrawingImage book(quarterAt({0, 0}));
    book.addImage(quarterAt({50, 0}), 1);
    book.addImage(quarterAt({0, 50}), 2);
    const AnimInt page(kAnimNormal, 0, 2, 75ms);
    const PropImageIndex turning(&page);
    book.addProp(turning, 0);
    // A tick is 25 ms, so the three indices share the 75 ms evenly, and the last one stays after
    // the end.
    for (const Color expected : {kRed, kGreen, kBlue, kBlue}) {
        EXPECT_EQ(pixel({49, 49}), expected);
        tick();
    }

    book.removeProp(0);
    book.setImageIndex(1);
    EXPECT_EQ(pixel({49, 49}), kGreen);
    book.removeImage(1);
    // Index 2 does not move down into the gap, so nothing is drawn at index 1.
    EXPECT_EQ(pixel({49, 49}), kBlack);
    book.removeAllImage();
    book.setImageIndex(0);
    // The picture given to the constructor survives removeAllImage.
    EXPECT_EQ(pixel({49, 49}), kRed);
    EXPECT_EQ(System::getResNum(), 1);
}

TEST_F(Rendering, ANineGridKeepsEachBorderOnItsOwnSide) {
    DrawingImage frame(quarters(), NineGrid{.left = 50, .right = 10, .top = 10, .bottom = 50});
    frame.setSize(400, 400);
    // Row 349 is the last of the stretched middle and row 350 the first of the bottom border.
    // Swapping top with bottom would give blue here, and swapping left with right would give blue
    // at the next point.
    EXPECT_EQ(pixel({49, 349}), kRed);
    EXPECT_EQ(pixel({50, 350}), kWhite);
}

TEST_F(Rendering, ALineFollowsItsPointsRangeAndWidth) {
    const auto points = std::make_shared<ResIntArray>(std::vector{0, 100, 100, 100, 200, 100});
    DrawingLine line(points);
    line.setColor(kGreen);
    line.setWidth(10);
    // The array holds x, y pairs, and the range counts points: 1 to 2 is the stretch from (100,
    // 100) to (200, 100). At width 10 it covers 5 pixels to either side.
    line.setBeginEnd(1, 2);
    EXPECT_EQ(pixel({50, 100}), kBlack);
    EXPECT_EQ(pixel({150, 104}), kGreen);
    EXPECT_EQ(pixel({150, 119}), kBlack);

    const AnimDouble width(kAnimNormal, 10, 40, 100ms);
    const PropLineWidth swelling(&width);
    line.addProp(swelling, 0);
    advance(100ms);
    EXPECT_EQ(pixel({150, 119}), kGreen);

    // The line shares the array, so new data shows without another call on the line.
    points->setData({0, 0, 300, 300, 400, 300});
    EXPECT_EQ(pixel({150, 119}), kBlack);
    EXPECT_EQ(pixel({350, 300}), kGreen);
}

}  // namespace
}  // namespace xq
