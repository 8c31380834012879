/*
 * Changes screens in two halves. A request rearranges the stack at once and pauses the old top;
 * then `loadStep` runs at ticks until the new top is loaded, and `bringToFront` runs it. The
 * replaced top waits in `m_toRelease` and covered screens in `m_toStop` until the new top is in
 * front, so the old picture stays meanwhile. Which steps a screen still needs is read from its
 * state.
 */
#include "core/state_machine.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "base/app_run.h"
#include "base/log.h"

namespace xq {
namespace {

using enum StateStates;
using Steps = std::vector<void (State::*)()>;

/// What brings a screen to the front.
Steps StateStatesResumeFuncMap(StateStates state) {
    // A stopped screen runs again without a new load; one already resumed needs nothing.
    switch (state) {
        case Loaded:
        case Stoped: return {&State::run, &State::resume};
        case Started:
        case Paused: return {&State::resume};
        default: return {};
    }
}

/// What takes a screen down.
Steps StateStatesReleaseFuncMap(StateStates state) {
    switch (state) {
        case Resumed: return {&State::pause, &State::stop, &State::unload};
        case Started:
        case Paused: return {&State::stop, &State::unload};
        case Loading:
        case Loaded:
        case Stoped: return {&State::unload};
        default: return {};
    }
}

void release(Owned<State> screen) {
    for (const auto step : StateStatesReleaseFuncMap(screen->getState())) (*screen.*step)();
}

// Held by an `Owned`, so that a screen may release the machine that is calling it.
struct Instance {
    Owned<StateMachine> machine = makeOwned<StateMachine>();
};

}  // namespace

StateMachine& StateMachine::getInstance() {
    return *AppRun::local<Instance>().machine;
}

void StateMachine::releaseInstance() {
    const CallScope scope;
    StateMachine& machine = getInstance();
    // Stopped first, so that no tick calls `loadStep` on an empty stack.
    machine.m_loadingAnim.stop();
    machine.releaseStack();
    machine.releaseLeftScreens();
    AppRun::release<Instance>();
}

void StateMachine::changeState(States id, StateChangeStyle) {
    const CallScope scope;
    if (!prepareFor(id)) return;
    // Taken out before the rest is released, so a screen already on the stack survives. With 1, 2,
    // 3 stacked, a change to 1 keeps 1, releases 2 now and leaves 3 until 1 is in front.
    Entry entry = take(id);
    State* last = getTop();
    if (last) m_toRelease.push_back(takeTop());
    releaseStack();
    m_states.push_back(std::move(entry));
    switchFrom(last);
}

void StateMachine::pushState(States id, StateChangeStyle, bool popup) {
    const CallScope scope;
    if (!prepareFor(id)) return;
    Entry entry = take(id);
    State* last = getTop();
    if (!popup) m_toStop.emplace_back(last);
    m_states.push_back(std::move(entry));
    switchFrom(last);
}

void StateMachine::popState(StateChangeStyle) {
    const CallScope scope;
    // A single screen counts as empty here, since a pop needs another one below.
    if (isStateStackEmpty()) throw std::logic_error("Error,no state in state stack\n");
    switchFrom(m_toRelease.emplace_back(takeTop()).get());
}

bool StateMachine::prepareFor(States id) {
    const auto isOnTop = [&] { return !m_states.empty() && m_states.back().id == id; };
    if (isOnTop()) return false;
    // A top that never ran is dropped rather than covered. With 1 below and 2 still loading, a
    // request for 1 releases 2 and ends by bringing 1 back.
    if (getTop() && getTop()->getState() <= Loaded) {
        m_loadingAnim.stop();
        release(takeTop());
    }
    if (!isOnTop()) return true;
    // It was paused for the screen that has just been discarded.
    bringToFront();
    return false;
}

StateMachine::Entry StateMachine::take(States id) {
    if (const auto place = std::ranges::find(m_states, id, &Entry::id); place != m_states.end()) {
        Entry entry = std::move(*place);
        m_states.erase(place);
        return entry;
    }
    const auto make = m_statesMap.find(id);
    if (make == m_statesMap.end())
        throw std::logic_error(fmt::format("no screen has the id {}", static_cast<int>(id)));
    return {id, make->second()};
}

Owned<State> StateMachine::takeTop() {
    Owned<State> screen = std::move(m_states.back().screen);
    m_states.pop_back();
    return screen;
}

void StateMachine::switchFrom(State* last) {
    m_loadingAnim.stop();
    if (last && (last->getState() == Started || last->getState() == Resumed)) last->pause();
    if (getTop()->getState() < Loaded) {
        m_loadingAnim.eachTick({this, &StateMachine::loadStep});
    } else {
        bringToFront();
    }
}

void StateMachine::loadStep() {
    State* screen = getTop();
    const bool loaded = screen->load();
    // `load` may itself have asked for another screen; the timer then belongs to that request and
    // must be left alone.
    if (!loaded || screen != getTop()) return;
    m_loadingAnim.stop();
    screen->m_state = Loaded;
    bringToFront();
}

void StateMachine::bringToFront() {
    State* screen = getTop();
    for (const auto step : StateStatesResumeFuncMap(screen->getState())) {
        (screen->*step)();
        // The step has made a request of its own, which finishes the work.
        if (screen != getTop()) return;
    }
    log::debug("screen {} is in front", static_cast<int>(m_states.back().id));
    // The list is emptied before the calls, so requests made by `stop` collect in a fresh one. A
    // screen that is no longer paused is passed over.
    for (const auto& covered : std::exchange(m_toStop, {})) {
        if (covered && covered->getState() == Paused) covered->stop();
    }
    releaseLeftScreens();
}

void StateMachine::releaseStack() {
    for (Entry& entry : std::exchange(m_states, {})) release(std::move(entry.screen));
}

void StateMachine::releaseLeftScreens() {
    for (Owned<State>& screen : std::exchange(m_toRelease, {})) release(std::move(screen));
}

}  // namespace xq
