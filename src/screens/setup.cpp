/*
 * Runs the base state's step, then changes to the hall.
 */
#include "screens/setup.h"

#include "screens/states.h"

namespace xq {

void Setup::run() {
    State::run();
    StateMachine::getInstance().changeState(States::Hall);
}

}  // namespace xq
