/*
 * Filters, formats and prints log lines through a single spdlog logger on standard error. A level
 * turns into spdlog's own by its position in one table, and the same table turns a name back into
 * a level.
 */
#include "base/log.h"

#include <algorithm>
#include <array>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace xq::log {
namespace {

struct LevelInfo {
    std::string_view name;
    spdlog::level::level_enum native;
};

// The rows must stand in the order of the enumerators of Level, since both directions go by
// position: "warning" is at index 2, which is Level::Warning.
constexpr std::array<LevelInfo, 5> LEVELS{{
    {"debug", spdlog::level::debug},
    {"info", spdlog::level::info},
    {"warning", spdlog::level::warn},
    {"error", spdlog::level::err},
    {"off", spdlog::level::off},
}};

spdlog::level::level_enum native(Level level) {
    return LEVELS[static_cast<std::size_t>(level)].native;
}

spdlog::logger& logger() {
    static spdlog::logger instance = [] {
        spdlog::logger made("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made.set_pattern("%T.%e %^%l%$: %v");
        return made;
    }();
    return instance;
}

}  // namespace

std::optional<Level> parseLevel(std::string_view name) {
    const auto* found = std::ranges::find(LEVELS, name, &LevelInfo::name);
    if (found == LEVELS.end()) return std::nullopt;
    return static_cast<Level>(found - LEVELS.begin());
}

void setLevel(Level level) {
    logger().set_level(native(level));
}

void write(Level level, fmt::string_view format, fmt::format_args args) {
    // Tested before formatting, so that a line below the set level costs no string.
    if (!logger().should_log(native(level))) return;
    std::string line = fmt::vformat(format, args);
    // Lines quote what peers send, which must not forge a line or steer the terminal.
    std::ranges::replace_if(
        line, [](unsigned char byte) { return byte < 0x20 || byte == 0x7f; }, ' ');
    // Passed as a finished message, not as a format, so braces in it are not read as placeholders.
    logger().log(native(level), spdlog::string_view_t(line));
}

}  // namespace xq::log
