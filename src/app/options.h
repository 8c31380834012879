#pragma once

#include <optional>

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
};

}  // namespace xq
