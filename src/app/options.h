#pragma once

#include <optional>

#include "base/command_line.h"
#include "online/http/php_info.h"
#include "platform/engine.h"

namespace xq {

inline constexpr const char* PROGRAM = "xiangqi";

/// What the command line and the config file decide.
struct Options {
    /// The defaults, with this user's folders.
    Options();

    /// The exit status if the program is to end now: after the help, the version or a bad option.
    std::optional<int> parse(int argc, const char* const* argv);

    platform::EngineOptions engine;
    ApiSettings api;
    /// A mistake in the config file, which then counts for nothing. The game says it in its window.
    std::optional<CommandLine::ConfigMistake> configMistake;
};

}  // namespace xq
