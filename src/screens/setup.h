#pragma once

#include "core/state.h"

namespace xq {

/// A screen with nothing to prepare, which goes on to the hall.
class Setup : public State {
public:
    void run() override;
};

}  // namespace xq
