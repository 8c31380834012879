/*
 * Checks timers and animated values against a clock that the test moves itself, in ticks of 25 ms,
 * so the expected counts are exact.
 */
#include "core/timer.h"

#include "core/res.h"
#include "core/system.h"
#include "support/test_app.h"

namespace xq {
namespace {

class Timers : public test::EngineTest {
protected:
    Timer timer;
    int calls = 0;
};

TEST_F(Timers, OnceFiresOnceAndAStartReplacesTheLast) {
    timer.once(10ms, {&owner, [&] { calls += 100; }});
    timer.once(110ms, {&owner, [&] { ++calls; }});
    advance(100ms);
    EXPECT_EQ(calls, 0);
    // The clock goes from 100 to 125 ms, the first tick past 110. Had the replaced start survived,
    // it would have added 100.
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.isRunning());
    advance(1s);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, PeriodsAreNumberedAndEachTickGivesOneCall) {
    std::vector<int> periods;
    timer.every(1s, {&owner, [&](int period) { periods.push_back(period); }});
    Timer steps;
    steps.eachTick({&owner, [&] { ++calls; }});
    advance(3s);
    EXPECT_EQ(periods, (std::vector{1, 2, 3}));
    // 3 s in ticks of 25 ms make 120 calls, and periods are numbered from 1.
    EXPECT_EQ(calls, 120);
}

TEST_F(Timers, TheCallbackMayRestartStopOrDestroyItsTimer) {
    auto doomed = std::make_unique<Timer>();
    doomed->eachTick({&owner, [&] {
                          // This destroys the timer whose callback is running, and the next line
                          // still uses the captures. The callback must therefore outlive its timer
                          // until it returns.
                          doomed.reset();
                          ++calls;
                      }});
    const auto stopAtSecond = [&](int period) {
        if (period == 2) timer.stop();
        calls += 10;
    };
    timer.once(10ms, {&owner, [&] { timer.every(100ms, {&owner, stopAtSecond}); }});
    advance(1s);
    // One call from the destroyed timer and two periods of 10 each: the period that stops the
    // timer still finishes.
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(System::getAnimNum(), 0);
}

TEST_F(Timers, EachKindOfValueMovesInItsOwnWay) {
    const ResIntArray table({7, 8, 42});
    const AnimDouble down(kAnimNormal, 1, 0, 1s);
    const AnimInt late(kAnimNormal, 5, 9, 100ms, 500ms);
    const AnimIndex index(kAnimNormal, 0, 2, 100ms, table);
    advance(250ms);
    EXPECT_DOUBLE_EQ(down.getCurValue(), 0.75);
    // The delay of 500 ms has not passed, so the start value holds. The index animation has ended
    // at 2, where the table holds 42.
    EXPECT_EQ(late.getCurValue(), 5);
    EXPECT_EQ(index.getCurValue(), 42);
}

}  // namespace
}  // namespace xq
