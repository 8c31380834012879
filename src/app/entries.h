#pragma once

#include "core/runtime.h"
#include "online/http/php_info.h"

// The two ways in which the engine begins a run of the game.
namespace xq {

/// Sets the game up and enters the hall: at launch, and after the error screen.
Runtime::LoadEntry mainEntry(ApiSettings api);

/// Shows the error screen.
Runtime::LoadEntry errorEntry();

}  // namespace xq
