#pragma once

#include <optional>

#include "base/command_line.h"
#include "core/runtime.h"
#include "online/http/php_info.h"

// The two ways in which the engine begins a run of the game.
namespace xq {

/// Sets the game up and enters the hall: at launch, and after the error screen. With a mistake in the
/// config file, or a data folder that cannot be used, it says so instead, and the game ends.
Runtime::LoadEntry mainEntry(ApiSettings api, std::optional<CommandLine::ConfigMistake> configMistake = {});

/// Shows the error screen.
Runtime::LoadEntry errorEntry();

}  // namespace xq
