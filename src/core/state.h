#pragma once

#include "base/object.h"

namespace xq {

/// Ordered: a screen whose state is at most `Loaded` has never run.
enum class StateStates { Unloaded = 1, Loading, Loaded, Started, Resumed, Paused, Stoped, Droped };

/// A screen. An override of any step calls this class's step first.
class State : public Object {
public:
    /// Called at every tick until it returns true.
    virtual bool load();
    /// Show the screen.
    virtual void run();
    /// Begin to take events.
    virtual void resume();
    virtual void pause();
    virtual void stop();
    virtual void unload();

    StateStates getState() const { return isAlive() ? m_state : StateStates::Droped; }

private:
    friend class StateMachine;

    StateStates m_state = StateStates::Unloaded;
};

}  // namespace xq
