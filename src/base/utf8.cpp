/*
 * Walks through UTF-8 that may be damaged, one character at a time. The public functions take
 * characters off the front of a view, and each step moves on by at least one byte, so damaged
 * input cannot stall a loop. A stray byte comes back as a view of one byte that again measures 0,
 * which is how checking, sanitizing and escaping tell it from a real character.
 */
#include "base/utf8.h"

#include <algorithm>
#include <array>

namespace xq::utf8 {
namespace {

/// The size of the well-formed sequence at the front of a non-empty text, or 0.
std::size_t sequenceSize(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return 1;
    // Bytes from 0x80 to 0xbf only continue a sequence, and those from 0xf8 up have no place in
    // UTF-8.
    if (lead < 0xc0 || lead >= 0xf8) return 0;
    const std::size_t size = lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    if (text.size() < size) return 0;

    // The mask keeps the payload bits of the lead. For e2 82 ac the size is 3 and the mask 0x0f,
    // so the point grows from 0x2 to 0x82 to 0x20ac.
    char32_t point = lead & (0x7f >> size);
    for (const char byte : text.substr(1, size - 1)) {
        if ((byte & 0xc0) != 0x80) return 0;
        point = point << 6 | (byte & 0x3f);
    }
    // Indexed by size, to refuse a point spelled with more bytes than it needs: c0 80 decodes to
    // 0, which is below 0x80.
    constexpr std::array<char32_t, 5> SMALLEST{0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = point >= 0xd800 && point <= 0xdfff;
    return point >= SMALLEST[size] && point <= 0x10ffff && !surrogate ? size : 0;
}

// The text must not be empty, since its first byte is read; the callers' loops see to that.
std::string_view takeCharacter(std::string_view& text) {
    const std::string_view character = text.substr(0, std::max<std::size_t>(sequenceSize(text), 1));
    text.remove_prefix(character.size());
    return character;
}

}  // namespace

bool isValid(std::string_view text) {
    while (!text.empty()) {
        if (sequenceSize(takeCharacter(text)) == 0) return false;
    }
    return true;
}

std::string sanitize(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        const std::string_view character = takeCharacter(text);
        clean += sequenceSize(character) > 0 ? character : "\uFFFD";
    }
    return clean;
}

std::string escape(std::string_view text) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const std::string_view character = takeCharacter(text);
        if (sequenceSize(character) > 0) {
            escaped += character;
        } else {
            const auto byte = static_cast<unsigned char>(character.front());
            escaped += {'\\', 'x', DIGITS[byte >> 4], DIGITS[byte & 0xf]};
        }
    }
    return escaped;
}

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> all;
    while (!text.empty()) all.push_back(takeCharacter(text));
    return all;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) takeCharacter(text);
    return count;
}

std::string_view first(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) takeCharacter(rest);
    // What was taken is the difference in size, so a count beyond the end gives the whole text.
    return text.substr(0, text.size() - rest.size());
}

std::string_view fit(std::string_view text, std::size_t bytes) {
    std::size_t size = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t next = size + takeCharacter(rest).size();
        // A character that would cross the limit is left out whole: of two characters of three
        // bytes each, a limit of 5 keeps one.
        if (next > bytes) break;
        size = next;
    }
    return text.substr(0, size);
}

}  // namespace xq::utf8
