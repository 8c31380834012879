#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8 that may be damaged: a byte that belongs to no well-formed sequence counts as one character.
namespace xq::utf8 {

bool isValid(std::string_view text);

/// The text with U+FFFD in place of each stray byte.
std::string sanitize(std::string_view text);

/// The text with each stray byte written as \xNN, which keeps what it was.
std::string escape(std::string_view text);

std::vector<std::string_view> characters(std::string_view text);

/// The number of characters.
std::size_t length(std::string_view text);

/// The first `count` characters.
std::string_view first(std::string_view text, std::size_t count);

/// As many whole characters as fit into `bytes`.
std::string_view fit(std::string_view text, std::size_t bytes);

}  // namespace xq::utf8
