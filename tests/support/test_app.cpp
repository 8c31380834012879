/*
 * Drives the app without a window: tests put in keys, touches and time, and read back the texts,
 * pictures and sounds that result. The input and time methods hand over to the engine and then
 * settle, which turns new engine errors into test failures. Three kinds of waiting differ in what
 * they move: advanceUntil gives ticks up to a limit, waitForIo only pumps until a real deadline,
 * and waitFor does both. EngineTest adds to settle, so that the test keeps up with the current
 * AppRun.
 */
#include "support/test_app.h"

#include <algorithm>
#include <ostream>
#include <ranges>

#include "core/anim_tip.h"
#include "core/native_event.h"

namespace xq {

void PrintTo(const Point& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}

void PrintTo(const Color& color, std::ostream* out) {
    *out << "rgb(" << color.r << ", " << color.g << ", " << color.b << ')';
}

}  // namespace xq

namespace xq::test {
namespace {

using std::chrono::milliseconds;
using RealClock = std::chrono::steady_clock;

// Only a failing test waits this long.
constexpr auto PATIENCE = 60s;

Runtime::LoadEntry orInitGame(const Runtime::LoadEntry& entry) {
    // Without an entry from the options, the app starts through initGame and ignores both numbers.
    return entry ? entry : [](int, int) { NativeEvent::initGame(); };
}

platform::EngineOptions engineOptions(const AppOptions& options, const std::filesystem::path& temp) {
    // Folders that the options leave empty go under the app's own temporary folder, so that tests
    // do not find each other's files.
    return {.headless = true,
            .platform = std::string(options.platform),
            .dataDir = options.dataDir.empty() ? temp / "data" : options.dataDir,
            .picturesDir = options.picturesDir.empty() ? temp / "pictures" : options.picturesDir,
            .enginePath = options.enginePath,
            // The sockets go by the real clock, which no test can step.
            .socketTimings = {.retryInterval = 1ms, .settleTime = options.settleTime}};
}

std::vector<Seen> fromEngine(const std::vector<platform::Shown>& shown) {
    std::vector<Seen> seen;
    for (const auto& each : shown) {
        seen.push_back({each.name, each.content, each.rect, each.color, each.alpha});
    }
    return seen;
}

std::vector<std::string> contents(const std::vector<Seen>& seen) {
    const auto view = seen | std::views::transform(&Seen::content);
    return {view.begin(), view.end()};
}

std::optional<Seen> topmost(const std::vector<Seen>& seen, std::string Seen::*field, std::string_view value) {
    // The search runs from the end, so the last of several matches is the one found. The member
    // pointer lets it serve for names and contents alike.
    const auto found = std::ranges::find(seen.rbegin(), seen.rend(), value, field);
    return found == seen.rend() ? std::nullopt : std::optional(*found);
}

std::string soundId(const std::string& file) {
    // The folder and the extension are dropped, so "sound/click.ogg" becomes "click".
    return std::filesystem::path(file).stem();
}

}  // namespace

// The engine's options use the path of m_folder, so that member must be constructed before
// m_engine.
TestApp::TestApp(const AppOptions& options)
    : m_runtime(orInitGame(options.load), orInitGame(options.errorLoad)),
      m_engine(engineOptions(options, m_folder.path())) {
    m_engine.start(m_runtime);
}

TestApp::~TestApp() {
    m_engine.shutdown();
    // Shutting down can raise errors as well, so they are collected once more before the final
    // count.
    TestApp::settle();
    // After settling, the count cannot be above the expected number, so a difference here means
    // that too few errors came.
    EXPECT_EQ(m_engine.errorCount(), m_expectedErrors) << "an expected error did not come";
}

void TestApp::settle() {
    if (m_engine.errorCount() <= m_expectedErrors) return;
    // Raising the expected number makes each error fail the test once. With 1 expected and 3
    // counted there is one failure, 3 become expected, and the next call is silent.
    m_expectedErrors = m_engine.errorCount();
    ADD_FAILURE() << "the app failed: "
                  << m_engine.system().getString(platform::sys::kScriptError).value_or("");
}

void TestApp::enter(const std::function<void()>& code) {
    m_engine.enter(code);
    settle();
}

void TestApp::pump(milliseconds patience) {
    m_engine.pump(patience);
    settle();
}

// Input

void TestApp::press(Key key, int times) {
    for (int i = 0; i < times; ++i) {
        m_engine.pressKey(key);
        // The app handles each key before the next one is pressed.
        pump();
    }
}

void TestApp::press(std::initializer_list<Key> keys) {
    for (const Key key : keys) press(key);
}

void TestApp::touch(FingerAction action, Point point) {
    m_engine.touch(action, point);
    settle();
}

void TestApp::tap(Point point) {
    touch(kFingerDown, point);
    touch(kFingerUp, point);
}

void TestApp::tap(const DrawingBase& drawing) {
    const std::optional<Rect> rect = rectOf(drawing);
    // A failed assertion leaves only this function. The test goes on with the failure recorded,
    // and nothing is tapped.
    ASSERT_TRUE(rect) << "the drawing \"" << drawing.getName() << "\" is hidden";
    tap(rect->center());
}

void TestApp::tapText(std::string_view text) {
    tapSeen(findText(text), text);
}

void TestApp::tapNamed(std::string_view name) {
    tapSeen(findNamed(name), name);
}

void TestApp::tapSeen(const std::optional<Seen>& target, std::string_view wanted) {
    // The message lists the texts in sight, even when the target was sought among pictures too.
    ASSERT_TRUE(target) << '"' << wanted << "\" is not in sight among " << testing::PrintToString(texts());
    tap(target->rect.center());
}

void TestApp::drag(Point from, Point to, milliseconds time) {
    // A drag of four ticks makes four moves, and one shorter than a tick still makes one, which
    // also avoids dividing by zero below.
    const long steps = std::max<long>(time / TICK, 1);
    const Point way = to - from;
    touch(kFingerDown, from);
    for (long step = 1; step <= steps; ++step) {
        tick();
        // Each position is measured from the start, so rounding does not add up. With four steps
        // the finger stands at 1/4, 2/4, 3/4 and 4/4 of the way.
        touch(kFingerMove, from + Point{way.x * step / steps, way.y * step / steps});
    }
    touch(kFingerUp, to);
}

void TestApp::submitText(const std::string& text) {
    ASSERT_TRUE(m_engine.textInput()) << "the text editor is not open";
    m_engine.submitText(text);
    pump();
}

// Time

void TestApp::advance(milliseconds time) {
    m_engine.advance(time);
    settle();
}

testing::AssertionResult TestApp::gaveUp() {
    return testing::AssertionFailure() << "gave up waiting; in sight: " << testing::PrintToString(texts());
}

testing::AssertionResult TestApp::advanceUntil(const Condition& done, milliseconds limit) {
    // The condition is tested before the limit, so success on the very last tick still counts, and
    // a limit of zero tests once without a tick.
    for (milliseconds time{}; !done(); time += TICK) {
        if (time >= limit) return gaveUp();
        tick();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult TestApp::waitFor(const Condition& done) {
    // The qualifier is needed because the member of the same name hides the free function.
    return test::waitFor({this}, done);
}

testing::AssertionResult TestApp::waitForText(std::string_view text) {
    return waitFor([&] { return showsText(text); });
}

testing::AssertionResult TestApp::waitForIo(const Condition& done) {
    const auto deadline = RealClock::now() + PATIENCE;
    while (!done()) {
        if (RealClock::now() > deadline) return gaveUp();
        // There is no tick here, unlike in waitFor, so this suits work that depends on sockets or
        // files alone.
        pump(5ms);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult waitFor(const std::vector<TestApp*>& apps, const Condition& done) {
    const auto deadline = RealClock::now() + PATIENCE;
    // The first tick is due at once, since no later reading of the clock can be below this one.
    auto nextTick = RealClock::now();
    while (!done()) {
        const auto now = RealClock::now();
        // The list must not be empty, and only the first app's texts are reported.
        if (now > deadline) return apps.front()->gaveUp();
        if (now < nextTick) {
            // Between ticks the apps are pumped in turn, so that they can answer each other when
            // they talk over sockets.
            for (TestApp* app : apps) app->pump(2ms);
        } else {
            // The next tick is counted from now, so after a slow round the missed ticks are
            // dropped and not made up in a burst.
            nextTick = now + TICK;
            for (TestApp* app : apps) app->tick();
        }
    }
    return testing::AssertionSuccess();
}

// Sight

std::vector<Seen> TestApp::seenTexts() {
    return fromEngine(m_engine.scene().shownTexts());
}

std::vector<Seen> TestApp::seenPictures() {
    return fromEngine(m_engine.scene().shownPictures());
}

std::vector<std::string> TestApp::texts() {
    return contents(seenTexts());
}

std::vector<std::string> TestApp::pictures() {
    return contents(seenPictures());
}

std::optional<Seen> TestApp::findText(std::string_view text) {
    return topmost(seenTexts(), &Seen::content, text);
}

std::optional<Seen> TestApp::findPicture(std::string_view file) {
    return topmost(seenPictures(), &Seen::content, file);
}

std::optional<Seen> TestApp::findNamed(std::string_view name) {
    // A text is preferred to a picture of the same name, wherever the two lie.
    const std::optional<Seen> text = topmost(seenTexts(), &Seen::name, name);
    return text ? text : topmost(seenPictures(), &Seen::name, name);
}

bool TestApp::showsText(std::string_view part) {
    // Part of a text is enough here, while findText wants the whole. "Red" is shown by "Red wins",
    // yet tapText would not find it.
    return std::ranges::any_of(texts(),
                               [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

std::optional<Rect> TestApp::rectOf(const DrawingBase& drawing) {
    return m_engine.scene().screenRect({drawing.id()});
}

std::optional<Point> TestApp::focus() {
    return run(&AnimTip::getTarget);
}

Color TestApp::pixel(Point point) {
    return m_engine.pixel(point);
}

void TestApp::screenshot(const std::filesystem::path& png) {
    EXPECT_TRUE(m_engine.saveFrame(png)) << png;
}

// Hearing

std::vector<std::string> TestApp::takeSounds() {
    std::vector<std::string> ids;
    for (const std::string& file : m_engine.audio().playedEffects()) ids.push_back(soundId(file));
    // Forgetting the effects makes the next call return only what is played after this one.
    m_engine.audio().forgetPlayedEffects();
    return ids;
}

std::string TestApp::music() {
    const platform::Audio& audio = m_engine.audio();
    // Music that is paused or stopped counts as none and gives an empty string.
    return audio.musicState() == platform::MusicState::Playing ? soundId(audio.music()) : "";
}

EngineTest::EngineTest(const AppOptions& options) : TestApp(options) {
    // The base constructor has started the app by now, so there can be a run to join.
    joinRun();
}

void EngineTest::settle() {
    TestApp::settle();
    // A step may have replaced the current run, so the scope is renewed after each settling.
    joinRun();
}

void EngineTest::joinRun() {
    AppRun* current = nullptr;
    // This goes straight to the engine because TestApp::enter settles afterwards, which would lead
    // back here without end.
    engine().enter([&] { current = &AppRun::current(); });
    // If the code did not get as far as the assignment, the pointer is still null and the earlier
    // scope stays in place.
    if (current) m_scope.emplace(*current);
}

}  // namespace xq::test
