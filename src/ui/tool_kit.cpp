/*
 * Cuts, tests and formats texts, and reads values from JSON with a fallback. The cutting functions
 * walk whole UTF-8 characters and differ in what they count: columns, characters or bytes of the
 * display encoding. formatNick() builds on subString(), and that on utf8_substring().
 */
#include "ui/tool_kit.h"

#include <algorithm>

#include "base/text.h"
#include "base/utf8.h"
#include "core/game_string.h"

namespace xq::ToolKit {
namespace {

constexpr int NICK_COLUMNS = 8;
constexpr std::string_view SPECIAL_CHARACTERS = "~@#%+-=/(_)*&<>[\";'|$^?!.{}`, ";

int columnsOf(std::string_view character) {
    // In UTF-8 a first byte from 0xC0 up begins a character of several bytes; ASCII lies below
    // 0x80.
    return static_cast<unsigned char>(character.front()) >= 0xC0 ? 2 : 1;
}

}  // namespace

std::string utf8_substring(std::string_view str, int first, int num) {
    // Added in 64 bits, so that a large `num` cannot overflow.
    const std::int64_t end = std::int64_t{first} + num;
    std::string part;
    std::int64_t column = 1;
    for (const std::string_view character : utf8::characters(str)) {
        if (column >= end) break;
        // A wide character between two letters starts at column 2, and the second letter at 4. A
        // cut from 2 with 1 column still takes the wide one whole; a cut from 3 skips it.
        if (column >= first) part += character;
        column += columnsOf(character);
    }
    return part;
}

std::string subString(MaybeText str, int strMaxLen) {
    return utf8_substring(str.value_or(""), 1, strMaxLen);
}

std::string formatNick(MaybeText nick) {
    const std::string shown = subString(nick, NICK_COLUMNS);
    return shown == nick.value_or("") ? shown : shown + ".";
}

std::optional<std::string> getSubUtf8String(MaybeText inputStr, int subLen) {
    if (!inputStr) return std::nullopt;
    return std::string(utf8::first(*inputStr, std::max(subLen, 0))) + "...";
}

std::string getSubStr(std::string_view str, int count) {
    const std::string text = GameString::convert2UTF8(str);
    std::string part;
    for (const std::string_view character : utf8::characters(text)) {
        const std::string shown = GameString::convert(character);
        // Stops at the first character that does not fit, even if a later, shorter one would.
        if (std::ssize(part) + std::ssize(shown) > count) break;
        part += shown;
    }
    return part;
}

bool isStrAllEnglish(MaybeText inputStr) {
    // The counts agree only if each character is a single byte. Digits and signs pass too, as does
    // an empty text; a missing one does not.
    return inputStr && utf8::length(*inputStr) == inputStr->size();
}

bool isContainSpecialChar(std::string_view inputStr) {
    return inputStr.find_first_of(SPECIAL_CHARACTERS) != std::string_view::npos;
}

std::vector<std::string> split(std::string_view str, std::string_view delim, int maxNb) {
    std::vector<std::string> pieces;
    while (maxNb < 1 || std::ssize(pieces) < maxNb) {
        // An empty delimiter would be found at 0 forever without using up any text, so it counts
        // as not found and the whole text is one piece.
        const std::size_t end = delim.empty() ? std::string_view::npos : str.find(delim);
        // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
        pieces.emplace_back(str.substr(0, end));
        if (end == std::string_view::npos) break;
        str.remove_prefix(end + delim.size());
    }
    return pieces;
}

std::string skipMoney(std::int64_t curMoney) {
    std::string text = std::to_string(curMoney);
    const int firstDigit = curMoney < 0 ? 1 : 0;
    // For 1234567 commas go in at 4 and then at 1. With a minus sign the limit is 1, so -123 does
    // not become "-,123".
    for (auto place = std::ssize(text) - 3; place > firstDigit; place -= 3) text.insert(place, ",");
    return text;
}

std::string skipMoney(std::string_view curMoney) {
    const auto amount = parseNumber<std::int64_t>(curMoney);
    return amount ? skipMoney(*amount) : std::string(curMoney);
}

double getNumFromJsonTable(const json::json_node& tb, std::string_view key, double fallback) {
    return tb[key].toNumber().value_or(fallback);
}

std::optional<std::string> getStrFromJsonTable(const json::json_node& tb, std::string_view key,
                                               std::string_view fallback) {
    std::optional<std::string> text = tb[key].toString();
    if (text && text->empty()) text = fallback;
    return text;
}

}  // namespace xq::ToolKit
