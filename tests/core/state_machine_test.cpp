/*
 * Drives the state machine with screens that log each step, and compares the log with the exact
 * order expected. A request such as pushState does part of its work at once, while loading waits
 * for the ticks; now() and nextTick() separate the two. The log, the hooks and the load delay live
 * in one Script, shared by the screens and the fixture.
 */
#include "core/state_machine.h"

#include <map>

#include "core/system.h"
#include "support/test_app.h"

namespace xq {
namespace {

// The id is a character code, so that a Screen can turn it back into the letter used in the log.
constexpr States A{'A'};
constexpr States B{'B'};
constexpr States C{'C'};

struct Script {
    std::string steps;
    /// What a screen does in a step, such as "A.run".
    std::map<std::string, std::function<void()>> actions;
    // How many loads, over all screens, still answer that they are not ready. With 1 the first
    // load returns false and the second true; below zero they stay ready.
    int slowLoads = 0;
};

class Screen : public State {
public:
    // Building is logged too, which shows when the machine creates a screen and when it reuses
    // one.
    Screen(States id, Script& script) : m_name(1, static_cast<char>(id)), m_script(script) { note("new"); }

    bool load() override {
        State::load();
        note("load");
        return m_script.slowLoads-- <= 0;
    }
    void run() override {
        State::run();
        note("run");
    }
    void resume() override {
        State::resume();
        note("resume");
    }
    void pause() override {
        State::pause();
        note("pause");
    }
    void stop() override {
        State::stop();
        note("stop");
    }
    void unload() override {
        State::unload();
        note("unload");
    }

private:
    // Logged apart from unload, since a screen dropped before it loaded, or after an error, goes
    // without the other steps.
    void dispose() override { note("gone"); }

    void note(const std::string& step) {
        const std::string key = m_name + "." + step;
        m_script.steps += (m_script.steps.empty() ? "" : " ") + key;
        // The action is taken out of the map before it runs, so it happens once, and the handle
        // keeps it alive meanwhile. The step is logged first, so steps caused by the action follow
        // it.
        if (auto action = m_script.actions.extract(key)) action.mapped()();
    }

    std::string m_name;
    Script& m_script;
};

// The script comes first, because the screens write to it until the app has ended.
class Screens : protected Script, public test::EngineTest {
protected:
    Screens() {
        StatesMap screens;
        for (const States id : {A, B, C}) {
            // Only a factory is stored: a screen is built when a request needs it. The id is
            // captured by value, as the loop variable is gone by then.
            screens[id] = [this, id] { return makeOwned<Screen>(id, static_cast<Script&>(*this)); };
        }
        machine.setStatesMap(screens);
    }

    void stack(std::initializer_list<States> ids) {
        for (const States id : ids) {
            machine.pushState(id);
            // Each screen must finish loading before the next push, which would otherwise replace
            // it.
            tick();
        }
        steps.clear();
    }

    std::string now() { return std::exchange(steps, ""); }

    std::string nextTick() {
        tick();
        return now();
    }

    StateMachine& machine = StateMachine::getInstance();
};

TEST_F(Screens, LoadsAtEachTickUntilTheScreenIsReady) {
    slowLoads = 1;
    machine.changeState(A);
    // Asking again for the screen that is being loaded builds no second one.
    machine.changeState(A);
    EXPECT_EQ(now(), "A.new");
    EXPECT_EQ(nextTick(), "A.load");
    EXPECT_EQ(nextTick(), "A.load A.run A.resume");
    EXPECT_EQ(nextTick(), "");
}

TEST_F(Screens, PushThenPopReturnsToTheSameScreen) {
    stack({A});
    machine.pushState(B);
    EXPECT_EQ(now(), "B.new A.pause");
    EXPECT_EQ(nextTick(), "B.load B.run B.resume A.stop");
    machine.popState();
    // A is run again without a load, because it was only stopped.
    EXPECT_EQ(now(), "B.pause A.run A.resume B.stop B.unload B.gone");
    // The stack counts the screens below the front one, so it is empty while A is still showing.
    EXPECT_TRUE(machine.isStateStackEmpty());
    EXPECT_THROW(machine.popState(), std::logic_error);
}

TEST_F(Screens, APopupLeavesTheScreenBelowInSight) {
    stack({A});
    machine.pushState(B, StateChangeStyle::NORMAL, true);
    // There is no A.stop here and no A.run on return: under a popup a screen is only paused.
    EXPECT_EQ(nextTick(), "B.new A.pause B.load B.run B.resume");
    machine.popState();
    EXPECT_EQ(now(), "B.pause A.resume B.stop B.unload B.gone");
}

TEST_F(Screens, ChangeDropsAllOthers) {
    stack({A, B});
    machine.changeState(C);
    // A was stopped when B covered it and can go at once. B is paused but stays until C has
    // loaded.
    EXPECT_EQ(now(), "C.new A.unload A.gone B.pause");
    EXPECT_EQ(nextTick(), "C.load C.run C.resume B.stop B.unload B.gone");
}

TEST_F(Screens, AScreenInTheStackIsReusedAtOnce) {
    stack({A, B, C});
    machine.pushState(A);
    // A comes out of the depth of the stack without a load, so no tick is needed.
    EXPECT_EQ(now(), "C.pause A.run A.resume C.stop");
    machine.changeState(C);
    EXPECT_EQ(now(), "B.unload B.gone A.pause C.run C.resume A.stop A.unload A.gone");
}

TEST_F(Screens, ARequestOvertakesAPendingLoad) {
    stack({A});
    machine.pushState(B);
    machine.popState();
    // B is dropped before its first load, and A, never stopped, needs only a resume.
    EXPECT_EQ(nextTick(), "B.new A.pause A.resume B.gone");

    machine.pushState(B);
    machine.pushState(A);
    EXPECT_EQ(nextTick(), "B.new A.pause B.gone A.resume");

    machine.pushState(B);
    machine.pushState(C);
    EXPECT_EQ(nextTick(), "B.new A.pause B.gone C.new C.load C.run C.resume A.stop");

    machine.changeState(B);
    machine.changeState(A);
    // The first change had already removed A, so going back to it builds a new one.
    EXPECT_EQ(nextTick(),
              "B.new A.unload A.gone C.pause B.gone A.new A.load A.run A.resume C.stop C.unload C.gone");
}

TEST_F(Screens, AScreenMayMoveOnFromItsOwnSteps) {
    // A leaves during its own load. It never ran, so it is unloaded without a pause or a stop.
    actions["A.load"] = [&] { machine.changeState(B); };
    actions["B.run"] = [&] { machine.changeState(C); };
    machine.changeState(A);
    tick(3);
    EXPECT_EQ(now(),
              "A.new A.load A.unload A.gone B.new B.load B.run C.new B.pause C.load C.run C.resume B.stop "
              "B.unload B.gone");
}

TEST_F(Screens, ShutdownTakesTheScreensDownInOrder) {
    stack({A, B});
    engine().shutdown();
    EXPECT_EQ(now(), "A.unload A.gone B.pause B.stop B.unload B.gone");
}

TEST_F(Screens, AnErrorDropsTheScreensWithoutRunningTheirSteps) {
    stack({A});
    expectError();
    run([&] { machine.popState(); });
    // No pause, stop or unload: after an error the screens are only disposed of.
    EXPECT_EQ(now(), "A.gone");
    EXPECT_EQ(System::getScriptError(), "Error,no state in state stack\n");
    EXPECT_EQ(StateMachine::getInstance().getTop(), nullptr);
}

}  // namespace
}  // namespace xq
