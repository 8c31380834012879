#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

/// Debug names, cutting and formatting of texts, and values out of JSON replies. A column is the width of
/// a Latin letter; every character outside ASCII takes two. No cut ever falls inside a character.
namespace xq::ToolKit {

using MaybeText = std::optional<std::string_view>;

template <class EngineObject>
void setDebugName(EngineObject* object, std::string_view name) {
    if (object) object->setDebugName(std::string(name));
}

/// The characters that start in the `num` columns from column `first`, counted from 1.
std::string utf8_substring(std::string_view str, int first, int num);
std::string subString(MaybeText str, int strMaxLen);

/// The first 8 columns, and a "." if that is not all.
std::string formatNick(MaybeText nick);

/// The first `subLen` characters and "...", whether or not anything was cut.
std::optional<std::string> getSubUtf8String(MaybeText inputStr, int subLen);

/// As many whole characters as fit into `count` bytes, of a text in the display encoding.
std::string getSubStr(std::string_view str, int count);

bool isStrAllEnglish(MaybeText inputStr);
bool isContainSpecialChar(std::string_view inputStr);

/// The pieces between delimiters. What follows the first `maxNb` is dropped; below 1 there is no limit.
std::vector<std::string> split(std::string_view str, std::string_view delim, int maxNb = 0);

/// 1234567 as "1,234,567". A text that is no whole number comes back unchanged.
std::string skipMoney(std::int64_t curMoney);
std::string skipMoney(std::string_view curMoney);

double getNumFromJsonTable(const json::json_node& tb, std::string_view key, double fallback);

/// The fallback stands in for an empty text only: a missing member gives none.
std::optional<std::string> getStrFromJsonTable(const json::json_node& tb, std::string_view key,
                                               std::string_view fallback);

template <class Map>
Map copyTable(const Map& tb) {
    return tb;
}

}  // namespace xq::ToolKit
