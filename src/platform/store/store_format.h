#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace xq::platform {

using StoreValue = std::variant<int, double, std::string>;
using Dictionary = std::map<std::string, StoreValue, std::less<>>;

/// A dictionary as a file: a title line, a line for each key, and a digest of all that.
///
///     xiangqi-store 1
///     i 13:console_level 1:3
///     s 7:php_bid 2:tv
///     end <the MD5 of the lines above>
///
/// Keys and values carry their lengths, so they may hold any bytes.
std::string formatDictionary(const Dictionary& dictionary);

/// Absent unless the bytes are one whole, undamaged dictionary.
std::optional<Dictionary> parseDictionary(std::string_view bytes);

}  // namespace xq::platform
