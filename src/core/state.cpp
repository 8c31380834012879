/*
 * Each step only records the state by which `StateMachine` picks later steps; `load` stops at
 * `Loading`, because the machine itself sets `Loaded`.
 */
#include "core/state.h"

namespace xq {

bool State::load() {
    m_state = StateStates::Loading;
    return true;
}

void State::run() {
    m_state = StateStates::Started;
}

void State::resume() {
    m_state = StateStates::Resumed;
}

void State::pause() {
    m_state = StateStates::Paused;
}

void State::stop() {
    m_state = StateStates::Stoped;
}

void State::unload() {
    m_state = StateStates::Unloaded;
}

}  // namespace xq
