/*
 * Runs a headless engine for tests and records the entries it raises as short lines of text. The
 * fixture starts the engine on a RecordingApp with its folders inside a temporary one, and throws
 * away the entries of the start. Tests then build a scene from striped or plain pictures, let time
 * pass or send input through the helpers, and compare what takeEntries returns with the lines they
 * expect.
 */
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/engine.h"
#include "platform/paint/bitmap.h"
#include "support/temp_folder.h"

namespace xq::platform {

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};

/// An app that only writes down its entries.
class RecordingApp : public Entries {
public:
    // Empties the list as well, so a test sees just the entries since the last take.
    std::vector<std::string> takeEntries() { return std::exchange(m_entries, {}); }

    /// Runs inside each entry, after it has been written down.
    std::function<void(const std::string&)> onEntry;

private:
    void note(const std::string& entry) {
        // Noted before the hook runs, so an entry whose hook throws is still in the list.
        m_entries.push_back(entry);
        if (onEntry) onEntry(entry);
    }

    void onLoad(int, int) override { note("load"); }
    void onErrorLoad(int, int) override { note("error load"); }
    void onShutdown() override { note("shutdown"); }
    void onHostCall() override { note("host call"); }
    void onBackPressed() override { note("back"); }
    void onKeyCode(int code) override { note(fmt::format("key {}", code)); }
    void onPause() override { note("pause"); }
    void onResume() override { note("resume"); }
    void onTimeout() override { note("time-out"); }
    // The g format drops needless zeros: a finger down at (1.0, 2.0) reads "touch 0 at 1 2".
    void onRawTouch(FingerAction action, double x, double y, DrawingId) override {
        note(fmt::format("touch {} at {:g} {:g}", int(action), x, y));
    }
    void onTextInputClosed(const std::string& tag, const std::string& text, bool accepted) override {
        note(fmt::format("{} {} [{}]", tag, accepted ? "accepted" : "abandoned", text));
    }

    std::vector<std::string> m_entries;
};

/// An engine that ticks every 25 ms, with pictures of the test's own making.
class EngineFixture : public testing::Test {
protected:
    explicit EngineFixture(EngineOptions options = {.headless = true})
        : engine(completed(std::move(options))) {
        engine.system().set(sys::kAnimInterval, 0.025);
        engine.start(app);
        app.takeEntries();
    }

    /// Writes an opaque picture of equal upright stripes.
    void writePicture(const std::string& file, int width, int height, const std::vector<Color>& stripes) {
        Bitmap bitmap(width, height, true);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Two stripes over a width of 30: x = 14 gives 28 / 30 = 0 and x = 15 gives 30 /
                // 30 = 1. As x stays below width the index stays in range, but the list must not
                // be empty.
                const Color c = stripes[x * stripes.size() / width];
                bitmap.row(y)[x] = c.r << 16 | c.g << 8 | c.b;
            }
        }
        ASSERT_TRUE(bitmap.savePng(folder.path() / file));
    }

    ResourceId picture(const std::vector<Color>& stripes, int side = 30) {
        // A new number for each picture keeps a later one from overwriting the file of an earlier
        // one.
        const std::string file = fmt::format("{}.png", ++m_pictures);
        writePicture(file, side, side, stripes);
        return scene.createImage({file});
    }

    DrawingId show(ResourceId resource, Rect rect, DrawingId parent = {}) {
        const DrawingId id = scene.createImageDrawing(resource, {rect.width, rect.height});
        scene.setPosition(id, {rect.x, rect.y});
        scene.setParent(id, parent);
        return id;
    }

    DrawingId box(Color color, Rect rect, DrawingId parent = {}) {
        return show(picture({color}), rect, parent);
    }

    void attach(DrawingId drawing, const PropSpec& prop, int slot = 0) {
        // A failed assertion leaves this helper alone; the test is marked as failed but goes on.
        ASSERT_TRUE(scene.attachProp(drawing, scene.createProp(prop), slot));
    }

    void advance(int ms) { engine.advance(std::chrono::milliseconds(ms)); }

    void press(std::initializer_list<Key> keys) {
        for (const Key key : keys) engine.pressKey(key);
    }

    void tap(Point point) {
        engine.touch(kFingerDown, point);
        engine.touch(kFingerUp, point);
    }

    // The order of these members matters: completed() reads the folder's path while the engine is
    // being built, scene refers into the engine, and the engine is destroyed before the app and
    // the folder it uses.
    test::TempFolder folder;
    RecordingApp app;
    Engine engine;
    Scene& scene = engine.scene();
    Object owner;

private:
    EngineOptions completed(EngineOptions options) const {
        options.assetDir = folder.path();
        options.dataDir = folder.path() / "data";
        options.picturesDir = folder.path();
        return options;
    }

    int m_pictures = 0;
};

}  // namespace xq::platform
