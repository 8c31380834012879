/*
 * Offers one typed template per level, which packs its arguments and hands them to the single
 * untyped write. The format string is checked against the argument types when the caller is
 * compiled.
 */
#pragma once

#include <optional>
#include <string_view>

#include <fmt/core.h>

/// The log: one line per call, on standard error.
namespace xq::log {

// The values serve as indexes into the level table of log.cpp, so a new level needs its row at the
// same position.
enum class Level { Debug, Info, Warning, Error, Off };

/// "debug", "info", "warning", "error" or "off".
std::optional<Level> parseLevel(std::string_view name);
void setLevel(Level level);

void write(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    // The pack only refers to the arguments, which live until write has returned.
    write(Level::Debug, format, fmt::make_format_args(args...));
}

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, format, fmt::make_format_args(args...));
}

}  // namespace xq::log
