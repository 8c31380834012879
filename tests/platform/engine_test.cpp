/*
 * Tests which entries the engine raises, and when: after errors, on a restart, around a shutdown,
 * and for input. Code that has to run inside an engine's run is passed to enter, and the recorded
 * entries are taken afterwards. The tests are split by platform because an error leads to the
 * error entry by default on one and needs a switch on the other. The last test covers the mailbox
 * alone.
 */
#include <stdexcept>

#include "base/app_run.h"
#include "base/encoding.h"
#include "platform/engine_fixture.h"
#include "platform/mailbox.h"

namespace xq::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void fail() {
    throw std::runtime_error("boom");
}

using AndroidEngineTest = EngineFixture;

TEST_F(AndroidEngineTest, AnErrorLeadsToTheErrorEntryAndARestartLeavesNothingBehind) {
    engine.enter([] { AppRun::local<int>() = 5; });
    // Two handlers fail, yet a single error entry may follow.
    scene.setAnimHandler(scene.createAnim({.durationMs = 10}), {&owner, fail});
    scene.setAnimHandler(scene.createAnim({.durationMs = 10}), {&owner, fail});
    engine.openTextInput({});
    advance(100);
    EXPECT_THAT(app.takeEntries(), ElementsAre("error load"));
    EXPECT_EQ(engine.system().getString(sys::kScriptError), "boom");
    EXPECT_FALSE(engine.textInput());

    engine.enter([&] {
        EXPECT_EQ(AppRun::find<int>(), nullptr);
        scene.createNode();
        // A restart asked for inside an entry waits until that entry has ended, so "load" shows up
        // after enter returns and the node made above is gone by then.
        engine.restart();
        EXPECT_THAT(app.takeEntries(), IsEmpty());
    });
    EXPECT_THAT(app.takeEntries(), ElementsAre("load"));
    EXPECT_EQ(scene.counts(), SceneCounts{});
}

TEST_F(AndroidEngineTest, AFailingErrorEntryIsNotTriedAgain) {
    // The load fails and leads to the error entry, which fails too; a further try would go round
    // for ever. That makes two errors.
    app.onEntry = [](const std::string&) { fail(); };
    engine.restart();
    EXPECT_THAT(app.takeEntries(), ElementsAre("load", "error load"));
    EXPECT_EQ(engine.errorCount(), 2);
}

TEST_F(AndroidEngineTest, EachEngineHasItsOwnRun) {
    const test::TempFolder otherData;
    Engine other({.headless = true, .dataDir = otherData.path()});
    engine.enter([] { AppRun::local<int>() = 5; });
    other.enter([&] {
        EXPECT_EQ(&Engine::current(), &other);
        EXPECT_EQ(AppRun::local<int>(), 0);
    });
    // No engine is current outside of enter.
    EXPECT_THROW(Engine::current(), std::logic_error);
}

TEST_F(AndroidEngineTest, EntriesAreRaisedOnlyWhileSwitchedOnAndUntilTheShutdown) {
    const auto play = [&] {
        engine.pause();
        // A second pause in a row must raise nothing, so "pause" is expected once below.
        engine.pause();
        engine.resume();
        tap({1, 2});
        engine.pressKeyCode('Q');
        engine.pressKey(Key::Back);
    };
    play();
    EXPECT_THAT(app.takeEntries(), ElementsAre("host call"));
    for (const auto key : {sys::kEventPause, sys::kEventResume, sys::kEventTouchRaw})
        engine.system().set(key, 1);
    // The tap arrives as two touches, action 0 for the finger down and 2 for the finger up.
    play();
    EXPECT_THAT(app.takeEntries(),
                ElementsAre("pause", "resume", "touch 0 at 1 2", "touch 2 at 1 2", "host call"));
    engine.shutdown();
    // A second shutdown is ignored, and so is all the input that follows.
    engine.shutdown();
    play();
    EXPECT_THAT(app.takeEntries(), ElementsAre("shutdown"));
}

class WindowsEngineTest : public EngineFixture {
protected:
    WindowsEngineTest() : EngineFixture({.headless = true, .platform = std::string(kPlatformWin32)}) {}
};

TEST_F(WindowsEngineTest, GoesOnAfterAnErrorUnlessTheErrorEntryIsSwitchedOn) {
    EXPECT_FALSE(engine.enter(fail));
    // The key shows that the engine still works after the first error, which raised no entry.
    engine.pressKey(Key::Up);
    engine.system().set(sys::kErrorEntryInWin32, 1);
    EXPECT_FALSE(engine.enter(fail));
    EXPECT_THAT(app.takeEntries(), ElementsAre("key 38", "error load"));
}

TEST_F(WindowsEngineTest, ShowsTextGivenInTheCodePage) {
    // The text goes in as GB2312 bytes and must be shown as UTF-8.
    show(scene.createText({.text = convertEncoding("utf-8", "gb2312", "将军")}), {0, 0, 48, 30});
    EXPECT_THAT(scene.shownTexts(), ElementsAre(testing::Field(&Shown::content, "将军")));
}

TEST(Mailbox, WakesItsLoopOnceForMailThatComesInAFlood) {
    Mailbox mailbox;
    int wakes = 0;
    mailbox.setWakeHook([&] { ++wakes; });
    // One wake is enough while mail is waiting. Once the box has been emptied the next letter must
    // wake the loop again, or it would lie there unread.
    for (int i = 0; i < 1000; ++i) mailbox.post([] {});
    EXPECT_EQ(wakes, 1);

    while (mailbox.take()) {
    }
    mailbox.post([] {});
    EXPECT_EQ(wakes, 2);
}

}  // namespace
}  // namespace xq::platform
