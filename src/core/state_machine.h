#pragma once

#include <functional>
#include <map>
#include <vector>

#include "base/object.h"
#include "core/state.h"
#include "core/timer.h"

namespace xq {

/// The ids of the screens. Their names belong to the app, which defines this enumeration.
enum class States : int;

/// How each screen is made: `{{States::Hall, makeOwned<Hall>}, ...}`.
using StatesMap = std::map<States, std::function<Owned<State>()>>;

enum class StateChangeStyle { NORMAL = 1 };

/// The stack of screens, in which each id stands at most once. A new screen is constructed inside the request
/// and loaded from the next tick on; the one that it replaces is paused at once, and stays in sight until the
/// new one runs. Asking for the screen that is on top does nothing.
class StateMachine : public Object {
public:
    static StateMachine& getInstance();
    /// Takes every screen down, bottom first. A run that ends without this, after an error, just drops them.
    static void releaseInstance();

    void setStatesMap(StatesMap screens) { m_statesMap = std::move(screens); }
    /// Only remembered: every change looks the same.
    void registerStyles(StateChangeStyle key, std::function<void()> style) { Styles[key] = std::move(style); }

    /// Makes the screen the only one on the stack.
    void changeState(States id, StateChangeStyle style = StateChangeStyle::NORMAL);
    /// With `popup` the screen below stays in sight, paused.
    void pushState(States id, StateChangeStyle style = StateChangeStyle::NORMAL, bool popup = false);
    /// Destroys the top screen and returns to the one below. Throws if there is none.
    void popState(StateChangeStyle style = StateChangeStyle::NORMAL);

    /// Whether there is nothing to pop back to.
    bool isStateStackEmpty() const { return m_states.size() < 2; }
    /// The top screen, or null.
    State* getTop() const { return m_states.empty() ? nullptr : m_states.back().screen.get(); }

private:
    struct Entry {
        States id;
        Owned<State> screen;
    };

    /// Discards a top screen that never ran. False if the request needs nothing more.
    bool prepareFor(States id);
    Entry take(States id);
    Owned<State> takeTop();
    void switchFrom(State* last);
    void loadStep();
    void bringToFront();
    void releaseStack();
    void releaseLeftScreens();

    StatesMap m_statesMap;
    std::map<StateChangeStyle, std::function<void()>> Styles;
    std::vector<Entry> m_states;
    // What waits for the top screen to come to the front. Requests can overtake each other, so there may be
    // many.
    std::vector<Owned<State>> m_toRelease;
    std::vector<WeakRef<State>> m_toStop;
    Timer m_loadingAnim;
};

}  // namespace xq
