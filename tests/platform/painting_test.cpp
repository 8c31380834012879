/*
 * Checks what reaches the screen by building scenes and reading single pixels back; further tests
 * aim at the sprite cache, the blitter and whole saved frames. Reading a pixel or saving a frame
 * reflects the scene calls made before it, so edits and checks can alternate. Animations are
 * stepped with advance(), which makes their pixels predictable.
 */
#include <random>

#include "platform/engine_fixture.h"
#include "platform/paint/blit.h"
#include "platform/paint/canvas.h"
#include "platform/paint/sprite_cache.h"
#include "platform/services.h"

namespace xq::platform {
namespace {

using PaintingTest = EngineFixture;

TEST_F(PaintingTest, LevelsThenArrivalDecideWhatIsOnTop) {
    const DrawingId red = box(kRed, {0, 0, 50, 50});
    const DrawingId blue = box(kBlue, {0, 0, 50, 50});
    EXPECT_EQ(engine.pixel({10, 10}), kBlue);
    // Setting the parent again counts as a new arrival, so red goes on top of blue at the same
    // level.
    scene.setParent(red, {});
    EXPECT_EQ(engine.pixel({10, 10}), kRed);
    scene.setLevel(blue, 1);
    EXPECT_EQ(engine.pixel({10, 10}), kBlue);
}

TEST_F(PaintingTest, ANineGridKeepsItsBordersAndAnAtlasRecordShowsOnlyItsPart) {
    const ResourceId stripes = picture({kRed, kGreen, kBlue});
    // 300 wide with borders of 10: red fills x 0 to 9, green is stretched over 10 to 289 and blue
    // fills 290 to 299.
    scene.createImageDrawing(stripes, {300, 50}, NineGrid{.left = 10, .right = 10});
    EXPECT_EQ(engine.pixel({9, 25}), kRed);
    EXPECT_EQ(engine.pixel({10, 25}), kGreen);
    EXPECT_EQ(engine.pixel({289, 25}), kGreen);
    EXPECT_EQ(engine.pixel({299, 49}), kBlue);

    scene.setImageRect(show(stripes, {0, 100, 100, 100}), 0, {10, 0, 10, 30});
    EXPECT_EQ(engine.pixel({0, 100}), kGreen);
    EXPECT_EQ(engine.pixel({99, 199}), kGreen);
}

TEST_F(PaintingTest, TintTransparencyRotationAndClipsShow) {
    const DrawingId parent = scene.createNode();
    const DrawingId child = show(picture({kRed, kBlue}), {0, 0, 100, 100}, parent);
    scene.setPosition(parent, {100, 100});
    scene.setColor(child, {128, 128, 128});
    EXPECT_EQ(engine.pixel({110, 190}), (Color{128, 0, 0}));
    scene.setColor(child, kWhite);
    // The value is the share that stays visible: 255 × 0.2 = 51 over black.
    attach(parent, prop::Transparency{0.2});
    EXPECT_EQ(engine.pixel({110, 190}), (Color{51, 0, 0}));
    scene.detachSlot(parent, 0);

    attach(child, prop::Rotate{90.0, {kCenterDrawing}});
    EXPECT_EQ(engine.pixel({110, 190}), kBlue);
    // Slot 1 leaves the rotation in slot 0 alone. The cut does not turn with the picture: y 60
    // plus the parent's 100 is 160 on screen.
    attach(child, prop::Clip{.y = 60.0}, 1);
    scene.setClip(parent, Rect{100, 100, 50, 100});
    EXPECT_EQ(engine.pixel({110, 160}), kBlue);
    EXPECT_EQ(engine.pixel({110, 159}), kBlack);
    EXPECT_EQ(engine.pixel({150, 160}), kBlack);
}

TEST_F(PaintingTest, WhatLiesUnderALargePictureShowsThroughItsHoles) {
    Bitmap board(800, 800, false);
    // Leaves a transparent rim ten pixels wide; with the picture placed at 100, 100, the opaque
    // part spans 110 to 889 and the hole in row 100 lands on 500, 200.
    for (int y = 10; y < 790; ++y) std::ranges::fill(board.row(y).subspan(10, 780), 0xff0000ff);
    board.row(100)[400] = 0;
    ASSERT_TRUE(board.savePng(folder.path() / "board.png"));
    box(kRed, kScreen);
    show(scene.createImage({"board.png"}), {100, 100, 800, 800});
    box(kGreen, {50, 450, 200, 10});
    for (const Point p : {Point{109, 500}, {890, 500}, {500, 890}, {500, 200}})
        EXPECT_EQ(engine.pixel(p), kRed);
    for (const Point p : {Point{110, 500}, {889, 889}, {500, 201}, {500, 500}})
        EXPECT_EQ(engine.pixel(p), kBlue);
    for (const Point p : {Point{60, 455}, {240, 455}}) EXPECT_EQ(engine.pixel(p), kGreen);
}

TEST_F(PaintingTest, AFlipBookGivesEachPictureItsTime) {
    const DrawingId book = box(kRed, {0, 0, 50, 50});
    scene.addImage(book, 1, picture({kGreen}, 300));  // large enough to be decoded ahead
    scene.addImage(book, 2, picture({kBlue}, 300));
    // Whole steps from 0 to 2 share the 300 ms equally: the samples at 75, 175 and 275 ms see
    // pictures 0, 1 and 2, and at 375 ms the last one stays.
    attach(book, prop::ImageIndex{scene.createAnim({.to = 2, .durationMs = 300, .whole = true})});
    for (const Color expected : {kRed, kGreen, kBlue, kBlue}) {
        advance(75);
        EXPECT_EQ(engine.pixel({10, 10}), expected);
        advance(25);
    }
}

TEST_F(PaintingTest, PolygonsAndLinesAreDrawnAndClip) {
    const ResourceId triangle = scene.createNumbers({0, 0, 100, 0, 0, 100});
    const DrawingId polygon = scene.createPolygon(triangle);
    scene.setColor(polygon, kGreen);
    EXPECT_EQ(engine.pixel({20, 20}), kBlack);
    scene.setFilled(polygon, true);
    EXPECT_EQ(engine.pixel({20, 20}), kGreen);

    const DrawingId line = scene.createLine(scene.createNumbers({0, 200, 100, 200, 200, 200}));
    scene.setLineWidth(line, 10);
    // The range counts points: 1 to 2 keeps the segment from x 100 to 200. A width of 10 covers y
    // 195 to 205, hence the samples at 203.
    scene.setLineRange(line, 1, 2);
    EXPECT_EQ(engine.pixel({50, 203}), kBlack);
    EXPECT_EQ(engine.pixel({150, 203}), kWhite);

    scene.setClipShape(box(kRed, {0, 0, 100, 100}), triangle);
    EXPECT_EQ(engine.pixel({20, 20}), kRed);
    EXPECT_EQ(engine.pixel({80, 80}), kBlack);
}

TEST_F(PaintingTest, ARewrittenAvatarIsReadAgainAndBadFilesShowNothing) {
    const std::filesystem::path avatars = engine.services().dataFolder().pictures();
    std::filesystem::create_directories(avatars);
    writePicture(avatars / "head.png", 20, 20, {kRed});
    const ResourceId head = scene.createImage({"head.png"});
    show(head, {0, 0, 50, 50});
    EXPECT_EQ(engine.pixel({10, 10}), kRed);

    writePicture("new.png", 20, 20, {kBlue});
    // The new file takes over the same name with the same picture size, so neither tells old from
    // new.
    std::filesystem::rename(folder.path() / "new.png", avatars / "head.png");
    scene.replaceImage(head, {"head.png"});
    EXPECT_EQ(engine.pixel({10, 10}), kBlue);

    // Forty bytes still hold the PNG signature and the header chunk with the size (33 bytes), but
    // no usable pixel data.
    std::filesystem::resize_file(avatars / "head.png", 40);
    for (const char* file : {"head.png", "missing.png", ""}) {
        scene.replaceImage(head, {file});
        EXPECT_EQ(engine.pixel({10, 10}), kBlack) << file;
    }
}

TEST_F(PaintingTest, OnlyWhatChangedIsPainted) {
    box(kBlue, kScreen);
    const DrawingId pointer = box(kRed, {500, 500, 100, 100});
    EXPECT_EQ(engine.paint(), 1920 * 1080);
    scene.setPosition(pointer, {500, 500});
    advance(100);
    EXPECT_EQ(engine.paint(), 0);
    scene.setPosition(pointer, {500, 510});
    // Old and new place together: y 500 to 610 over a width of 100.
    EXPECT_EQ(engine.paint(), 100 * 110);

    box(kGreen, {0, 0, 10, 10}, pointer);
    attach(pointer, prop::Translate{.y = scene.createAnim({.to = 20, .durationMs = 50})});
    engine.paint();
    // Each 25 ms tick covers half of the 20 pixels, which is again 100 by 110 with the green child
    // inside it; by the third tick the motion is over. The paint before the loop uses up the
    // damage from adding the child.
    for (const long painted : {100 * 110, 100 * 110, 0}) {
        advance(25);
        EXPECT_EQ(engine.paint(), painted);
    }
    EXPECT_EQ(engine.pixel({505, 529}), kBlue);
    EXPECT_EQ(engine.pixel({505, 530}), kGreen);
}

TEST_F(PaintingTest, TheCacheForgetsOnlyPicturesThatAreNotHeld) {
    writePicture("a.png", 10, 10, {kRed, kBlue});
    const PictureContent content{
        std::make_shared<PictureFile>(PictureFile{folder.path() / "a.png", "a", {10, 10}}), {0, 0, 10, 10}};
    SpriteCache cache;
    // Keeping this result is what saves it from trim(0); the 30 by 30 one is let go at once.
    const auto held = cache.get(content, {20, 20}, {20, 20}, kWhite);
    cache.get(content, {30, 30}, {30, 30}, kWhite);
    cache.trim(0);
    EXPECT_EQ(cache.bytes(), held->bytes());
    EXPECT_EQ(cache.get(content, {20, 20}, {20, 20}, kWhite), held);
}

TEST(Blit, BlendsExactlyAsCairoDoes) {
    std::mt19937 random(3);
    Bitmap sprite(21, 16, false);
    for (int y = 0; y < sprite.height(); ++y) {
        for (std::uint32_t& pixel : sprite.row(y)) {
            // Colours are premultiplied, so none may exceed alpha: with levels 128, alpha is 127
            // and each colour 0 to 127.
            const std::uint32_t levels = random() % 256 + 1;
            pixel = (levels - 1) << 24 | random() % levels << 16 | random() % levels << 8 | random() % levels;
        }
    }
    Bitmap ours(30, 12, true);
    Bitmap reference(30, 12, true);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 30; ++x) ours.row(y)[x] = reference.row(y)[x] = random();
    }
    // The sprite covers rows -2 to 13 of a target with rows 0 to 11, so two rows are cut off at
    // the top and two at the bottom.
    blit(ours, sprite, {3, -2}, {0, 0, 100, 100}, false);
    Canvas(reference).draw(sprite, {3, -2, 21, 16});
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 30; ++x) ASSERT_EQ(ours.colorAt(x, y), reference.colorAt(x, y)) << x << ", " << y;
    }
}

class SmallFrameTest : public EngineFixture {
protected:
    SmallFrameTest() : EngineFixture({.headless = true, .size = Size{500, 333}}) {}

    Bitmap savedFrame() {
        const std::filesystem::path file = folder.path() / "frame.png";
        EXPECT_TRUE(engine.saveFrame(file));
        return decodePicture(file).value();
    }

    // Compares byte by byte, so alpha counts too. b must be at least as large as a, whose size
    // sets the loops.
    static int largestDifference(const Bitmap& a, const Bitmap& b) {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto left = std::as_bytes(a.row(y));
            const auto right = std::as_bytes(b.row(y));
            for (std::size_t i = 0; i < left.size(); ++i)
                largest = std::max(largest, std::abs(int(left[i]) - int(right[i])));
        }
        return largest;
    }
};

TEST_F(SmallFrameTest, TheScreenIsLetterboxed) {
    box(kRed, kScreen.inflated(500));
    const Bitmap frame = savedFrame();
    // 1920 by 1080 fitted to a width of 500 is 281.25 high, which leaves (333 - 281.25) / 2 =
    // 25.875 above; the picture takes rows 25 to 305.
    EXPECT_EQ(frame.colorAt(0, 24), kBlack);
    EXPECT_EQ(frame.colorAt(0, 25), kRed);
    EXPECT_EQ(frame.colorAt(499, 305), kRed);
    EXPECT_EQ(frame.colorAt(499, 306), kBlack);
}

TEST_F(SmallFrameTest, RepaintingTheDamageEqualsRepaintingEverything) {
    std::mt19937 random(7);
    // Gives whole numbers from 0 to limit - 1 as doubles, so below(15000) / 10 yields tenths up to
    // 1499.9.
    const auto below = [&](int limit) { return double(random() % limit); };
    std::vector<DrawingId> drawings;
    for (int i = 0; i < 8; ++i) {
        const ResourceId text = scene.createText({.text = "将军 jg", .fontSize = 90});
        const Size size = scene.resourceSize(text);
        drawings.push_back(show(text, {below(1500), below(900), size.width, size.height}));
        drawings.push_back(show(picture({kRed, kGreen, kBlue}), {below(1500), below(900), 401, 299}));
    }
    for (int round = 0; round < 72; ++round) {
        const DrawingId id = drawings[random() % drawings.size()];
        // 72 rounds give each of the nine edits eight turns. Scale, rotation and translation use
        // slots 0, 1 and 2, so they can act on one drawing together.
        switch (round % 9) {
            case 0: scene.setPosition(id, {below(15000) / 10, below(9000) / 10}); break;
            case 1: scene.setLevel(id, int(below(3)) - 1); break;
            case 2: scene.setVisible(id, below(2) == 0); break;
            case 3: attach(id, prop::Scale{below(20) / 10, below(20) / 10}); break;
            case 4: scene.setTransparency(id, below(10) / 10); break;
            case 5: attach(id, prop::Rotate{below(360), {kCenterDrawing}}, 1); break;
            // The new parent may be the drawing itself or one of its own descendants.
            case 6: scene.setParent(id, drawings[random() % drawings.size()]); break;
            case 7: attach(id, prop::Translate{scene.createAnim({.to = 77, .durationMs = 290})}, 2); break;
            default: scene.setClip(id, Rect{below(900), below(500), 1000.5, 600.5});
        }
        // A frame after an edit is compared whole; one after a mere tick only moves what slides.
        engine.paint();
        advance(25);
        // Where no damage was recorded, this frame keeps pixels from earlier paints. After
        // invalidate() everything is drawn anew from the same scene, so a larger difference means
        // that the recorded damage was too small.
        const Bitmap patched = savedFrame();
        engine.invalidate();
        // cairo smooths a slanted edge a shade differently where a clip cuts it.
        ASSERT_LE(largestDifference(patched, savedFrame()), 16) << "round " << round;
    }
}

}  // namespace
}  // namespace xq::platform
