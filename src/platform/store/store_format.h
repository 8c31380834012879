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

/// What editors put in front of a file of UTF-8.
constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";

/// Absent unless the bytes are one whole, undamaged dictionary. A byte-order mark in front, or CRLF for
/// every break, as an editor may save it, is taken.
std::optional<Dictionary> parseDictionary(std::string_view bytes);

}  // namespace xq::platform
