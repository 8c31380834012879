#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xq {

/// The pieces between separators, empty ones included; an absent text has none.
std::vector<std::string> split_string(std::optional<std::string_view> text, char separator);

/// The number that the whole text spells in decimal, if it fits `T`.
template <class T = int>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();  // NOLINTNEXTLINE(*-data-usage): the end is passed too
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace xq
