#pragma once

#include "platform/engine.h"

namespace xq {

/// The engine that the current run belongs to. For the .cpp files of this folder only.
inline platform::Engine& engine() {
    return platform::Engine::current();
}

}  // namespace xq
