#pragma once

#include "platform/engine.h"

namespace xq {

/// The engine that the current run belongs to. For the .cpp files of this folder only.
platform::Engine& engine();

}  // namespace xq
