#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "base/app_run.h"
#include "core/drawing_base.h"
#include "core/runtime.h"
#include "platform/engine.h"
#include "support/temp_folder.h"

namespace xq {

void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const Color& color, std::ostream* out);

}  // namespace xq

namespace xq::test {

using platform::Key;
using Condition = std::function<bool()>;

/// The time between two ticks once `NativeEvent::initGame` has run.
inline constexpr std::chrono::milliseconds TICK{25};

struct AppOptions {
    std::string_view platform = kPlatformAndroid;
    /// An entry that is not given only runs `NativeEvent::initGame`.
    Runtime::LoadEntry load = {};
    Runtime::LoadEntry errorLoad = {};
    /// A folder that is not given is a temporary one. Give two apps in turn the same data to test what is
    /// kept.
    std::filesystem::path dataDir = {};
    std::filesystem::path picturesDir = {};
    std::filesystem::path enginePath = programFolder() / "xiangqi-engine";
    /// Of the sockets. At once, by default: as if each connection that the server let in had served long.
    std::chrono::milliseconds settleTime{0};
};

/// A text or a picture on the screen, though perhaps behind another.
struct Seen {
    std::string name;     ///< of the drawing
    std::string content;  ///< the text in UTF-8, or the picture's file
    Rect rect;
    Color color;  ///< the text's colour, or the picture's tint
    double alpha = 1;
};

/// An app on the real engine, headless, with a clock that moves only when the test says so. Any number may
/// live side by side. An exception that leaves the app fails the test, and destroying this takes the screens
/// down as closing the window does.
class TestApp {
public:
    explicit TestApp(const AppOptions& options = {});
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;
    virtual ~TestApp();

    platform::Engine& engine() { return m_engine; }
    const std::filesystem::path& dataDir() const { return m_engine.options().dataDir; }

    /// Runs app code as an entry of this app, and yields a copy of what it returns.
    template <class Code>
    auto run(Code code) {
        using Result = std::decay_t<std::invoke_result_t<Code>>;
        if constexpr (std::is_void_v<Result>) {
            enter(code);
        } else {
            std::optional<Result> result;
            enter([&] { result.emplace(code()); });
            return std::move(result).value();
        }
    }

    /// For a test of the error entry: lets one more exception pass. The test fails if none comes.
    void expectError() { ++m_expectedErrors; }

    // Input. It has reached the app when the call returns, and takes no time.

    void press(Key key, int times = 1);
    void press(std::initializer_list<Key> keys);
    void touch(FingerAction action, Point point);
    void tap(Point point);
    /// These tap the middle of the topmost match, and fail the test if none is in sight.
    void tap(const DrawingBase& drawing);
    void tapText(std::string_view text);
    void tapNamed(std::string_view name);
    /// Down, one move a tick for `time`, up.
    void drag(Point from, Point to, std::chrono::milliseconds time = 8 * TICK);
    /// Fills the open text editor and accepts.
    void submitText(const std::string& text);

    // Time

    void advance(std::chrono::milliseconds time);
    void tick(int count = 1) { advance(count * TICK); }
    /// Ticks as fast as it can, for at most `limit` of the app's time. Not for what depends on a peer.
    testing::AssertionResult advanceUntil(const Condition& done, std::chrono::milliseconds limit = 60s);
    /// Waits for a peer. The app's time runs, but no faster than real time, so its time-outs do not fire
    /// early.
    testing::AssertionResult waitFor(const Condition& done);
    testing::AssertionResult waitForText(std::string_view text);
    /// Waits for a peer while the app's clock stands still.
    testing::AssertionResult waitForIo(const Condition& done);

    // What the player sees, the topmost last

    std::vector<Seen> seenTexts();
    std::vector<Seen> seenPictures();
    std::vector<std::string> texts();
    std::vector<std::string> pictures();
    /// The topmost text that is exactly `text`.
    std::optional<Seen> findText(std::string_view text);
    std::optional<Seen> findPicture(std::string_view file);
    /// The topmost text or picture whose drawing has this name.
    std::optional<Seen> findNamed(std::string_view name);
    /// Whether any text contains `part`.
    bool showsText(std::string_view part);
    bool showsPicture(std::string_view file) { return findPicture(file).has_value(); }
    /// On the screen, with its properties at work; none if it or an ancestor is hidden.
    std::optional<Rect> rectOf(const DrawingBase& drawing);
    /// The middle of the top edge of what the focus pointer marks; none while it is hidden.
    std::optional<Point> focus();
    Color pixel(Point point);
    void screenshot(const std::filesystem::path& png);

    // What the player hears, as ids without folder and ending

    /// The effects and voices since the last call.
    std::vector<std::string> takeSounds();
    /// Empty while none is playing.
    std::string music();

protected:
    /// Called after all that may have run app code, and so may have begun a new run.
    virtual void settle();

private:
    friend testing::AssertionResult waitFor(const std::vector<TestApp*>& apps, const Condition& done);

    void enter(const std::function<void()>& code);
    void pump(std::chrono::milliseconds patience = {});
    void tapSeen(const std::optional<Seen>& target, std::string_view wanted);
    testing::AssertionResult gaveUp();

    TempFolder m_folder;
    Runtime m_runtime;
    platform::Engine m_engine;
    int m_expectedErrors = 0;
};

/// `TestApp::waitFor` for apps that wait for each other.
testing::AssertionResult waitFor(const std::vector<TestApp*>& apps, const Condition& done);

/// A fixture whose members and test bodies are inside the app's run, so that they use widgets directly:
///
///     TEST_F(ButtonTest, Clicks) {
///         Button button("drawable/btn_grey_bg.png");
///         tap(button);
class EngineTest : public testing::Test, public TestApp {
protected:
    explicit EngineTest(const AppOptions& options = {});

    void settle() override;

    /// Any callback of a test can hang on this: `{&owner, [&] { ++clicks; }}`.
    Object owner;

private:
    void joinRun();

    std::optional<AppRun::Scope> m_scope;
};

}  // namespace xq::test
