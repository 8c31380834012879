/*
 * Measures what it costs to paint a game's room at two frame sizes, without a window. RoomScene
 * fills an engine's scene once, and measure then moves the engine's time on by ticks and times
 * each paint. The first tick decodes pictures and so has to be timed before all others; full
 * repaints, ticks with one moving pointer, a long effect and an idle tick follow. The main targets
 * are ratios to a plain copy or a full repaint, which depend less on the machine than milliseconds
 * do.
 */
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "report.h"
#include "support/temp_folder.h"

namespace xq::platform {
namespace {

constexpr std::chrono::milliseconds TICK{25};
// Odd, so the median is a true middle value: index 100 of 201.
constexpr int RUNS = 201;

/// A game at its start, built from the game's own pictures.
class RoomScene {
public:
    explicit RoomScene(Scene& scene) : m_scene(scene) {
        picture("room_bg", {0, 0});
        picture("board_bg", {472, 0});
        addPieces();
        addSeat({80, 70});
        addSeat({80, 680});
        picture("room_decoration", {96, 465});
        addMenu();
        m_pointer = picture("tip", {926, 780});
        // The pointer swings by 10 pixels around its place for ever, so until it is hidden there
        // is something small to repaint as time goes on.
        const AnimId bounce = scene.createAnim({.mode = kAnimLoop, .from = -10, .to = 10, .durationMs = 500});
        scene.attachProp(m_pointer, scene.createProp(prop::Translate{.y = bounce}), 0);
    }

    void hidePointer() { m_scene.setVisible(m_pointer, false); }

    /// Starts the longest of the effects, and yields its duration.
    std::chrono::milliseconds playMate() {
        // Index 0 is the picture the drawing is created with. The loop adds the others, index 1
        // being anim_kill_2 and index 13 anim_kill_14. Each is due for 100 ms, or four ticks, and
        // the whole effect lasts 1400 ms.
        constexpr int FRAMES = 14;
        const DrawingId book = picture("anim_kill_1", {659, 219});
        for (int index = 1; index < FRAMES; ++index) {
            m_scene.addImage(book, index, load(fmt::format("anim_kill_{}", index + 1)));
        }
        // Whole values only, because the number selects a picture.
        const AnimId frame =
            m_scene.createAnim({.to = FRAMES - 1, .durationMs = 100 * FRAMES, .whole = true});
        m_scene.attachProp(book, m_scene.createProp(prop::ImageIndex{frame}), 0);
        return std::chrono::milliseconds(100 * FRAMES);
    }

private:
    void addPieces() {
        constexpr std::array BACK_RANK{"rook",   "horse",    "elephant", "bishop", "king",
                                       "bishop", "elephant", "horse",    "rook"};
        for (const char side : {'b', 'r'}) {
            const auto piece = [&](const char* kind, int column, int rank) {
                // Ranks count from each side's own edge: the pawns' rank 3 is row 3 for black and
                // row 6 for red.
                const int row = side == 'b' ? rank : 9 - rank;
                // Squares are 104 pixels apart, so column 4 of row 9 lies at (928, 954). Every
                // piece is two pictures, its disc and its sign.
                const Point at{512.0 + 104 * column, 18.0 + 104 * row};
                picture("chess_bg", at);
                picture(fmt::format("{}{}", side, kind), at);
            };
            for (int column = 0; column < 9; ++column) piece(BACK_RANK[column], column, 0);
            for (const int column : {1, 7}) piece("cannon", column, 2);
            for (const int column : {0, 2, 4, 6, 8}) piece("pawn", column, 3);
        }
    }

    // Every offset is taken from `at`, so both seats have the same layout.
    void addSeat(Point at) {
        picture("user_head_bg", at);
        m_scene.setSize(picture("man_head01", {at.x + 10, at.y + 10}), {161, 161});
        text("棋友一二三", {at.x, at.y + 190});
        picture("turn_bg", {at.x + 196, at.y});
        panel("room_timeframe_bg", {at.x + 192, at.y + 76, 200, 104});
        for (const double y : {86, 130}) {
            picture("timeout1_texture", {at.x + 202, at.y + y});
            text("19:59", {at.x + 290, at.y + y});
        }
        panel("room_chessframe_bg", {at.x, at.y + 244, 390, 74});
    }

    void addMenu() {
        picture("room_time_bg", {1610, 70});
        text("20:15", {1660, 82});
        panel("room_menu_bg", {1555, 190, 290, 770});
        double y = 222;
        for (const char* name : {"menu_undo", "menu_draw", "menu_surrender", "chat", "setting", "leave"}) {
            // exchange passes the current height and moves y on for the next button: 222, 346, and
            // so on to 842.
            picture(fmt::format("room_{}_btn", name), {1579, std::exchange(y, y + 124)});
        }
    }

    ResourceId load(const std::string& name) { return m_scene.createImage({"drawable/" + name + ".png"}); }

    DrawingId show(ResourceId resource, Point at) {
        const DrawingId id = m_scene.createImageDrawing(resource, m_scene.resourceSize(resource));
        m_scene.setPosition(id, at);
        return id;
    }

    DrawingId picture(const std::string& name, Point at) { return show(load(name), at); }
    void text(const std::string& words, Point at) {
        show(m_scene.createText({.text = words, .fontSize = 32}), at);
    }

    void panel(const std::string& name, Rect r) {
        // The insets of 20 pixels keep the panel's borders as drawn while its middle stretches to
        // the size asked for.
        m_scene.setPosition(
            m_scene.createImageDrawing(load(name), {r.width, r.height}, NineGrid{20, 20, 20, 20}),
            {r.x, r.y});
    }

    Scene& m_scene;
    DrawingId m_pointer;
};

double plainCopyMilliseconds(Size frame) {
    // One 32-bit value per pixel: 1920 by 1080 is 2,073,600 of them, about 8.3 MB.
    const std::vector<std::uint32_t> from(std::size_t(frame.width * frame.height), 1);
    std::vector<std::uint32_t> to(from.size());
    return bench::medianMilliseconds(RUNS, [&] {
        std::ranges::copy(from, to.begin());
        // Without this the compiler could drop a copy that nobody reads.
        bench::keep(to.data());
    });
}

void measure(Size frame) {
    const test::TempFolder data;
    Engine engine({.headless = true, .size = frame, .dataDir = data.path()});
    // In seconds, here 0.025, so that animations step at the same pace as the ticks.
    engine.system().set(sys::kAnimInterval, std::chrono::duration<double>(TICK).count());
    RoomScene room(engine.scene());
    const auto named = [&](std::string_view what) { return fmt::format("{}p: {}", frame.height, what); };
    // Yields what paint returns, which the last check reads as the number of pixels painted.
    const auto tick = [&] {
        engine.advance(TICK);
        return engine.paint();
    };

    bench::note(named("first frame, with decoding"), bench::milliseconds(tick), "ms");
    const double copy = plainCopyMilliseconds(frame);
    const double full = bench::medianMilliseconds(RUNS, [&] {
        // Marks everything as changed without moving time on, so this is the price of a whole
        // frame.
        engine.invalidate();
        engine.paint();
    });
    const double bob = bench::medianMilliseconds(RUNS, tick);
    bench::note(named("plain copy of the frame"), copy, "ms");
    bench::note(named("full repaint"), full, "ms");
    bench::note(named("tick in which the pointer bobs"), bob, "ms");
    // At any other height the figures are printed without a target.
    if (frame.height == kScreen.height) {
        // If a copy takes 1 ms and a repaint 4 ms, the figure is 4 copies.
        bench::reportAtMost(named("full repaint"), full / copy, "copies", 6);
        bench::reportAtMost(named("tick in which the pointer bobs"), bob / full, "repaints", 0.1);
    }

    std::chrono::milliseconds left{};
    // Starting the effect belongs to its first tick, so loading its pictures is timed too.
    double slowest = bench::milliseconds([&] {
        left = room.playMate();
        tick();
    });
    // 1400 ms make 56 more ticks. The sleep stands outside the timing.
    for (; left.count() > 0; left -= TICK) {
        // In real time, because the next picture is decoded between ticks.
        std::this_thread::sleep_for(TICK);
        slowest = std::max(slowest, bench::milliseconds(tick));
    }
    bench::reportAtMost(named("slowest tick of an effect's first playing"), slowest, "ms", 25);

    room.hidePointer();
    // This tick paints over the place where the pointer was. Only the one after it has nothing to
    // do, and it must paint no pixel at all.
    tick();
    bench::reportAtMost(named("painted by a tick with no change"), double(tick()), "pixels", 0);
}

}  // namespace
}  // namespace xq::platform

int main() {
    xq::platform::measure({1920, 1080});
    xq::platform::measure({1280, 720});
}
