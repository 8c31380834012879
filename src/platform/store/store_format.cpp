#include "platform/store/store_format.h"

#include <fmt/core.h>

#include "base/md5.h"
#include "base/text.h"

namespace xq::platform {
namespace {

constexpr std::string_view TITLE = "xiangqi-store 1\n";
constexpr std::string_view TITLE_WITH_CRLF = "xiangqi-store 1\r\n";

/// The letter of each alternative of `StoreValue`.
constexpr std::string_view KINDS = "ids";

/// What an editor that writes Windows line breaks makes of the file, turned back: every break it wrote
/// was one of ours, in the values too.
std::string withoutCarriageReturns(std::string_view bytes) {
    std::string plain;
    plain.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes.substr(at, 2) != "\r\n") plain += bytes[at];
    }
    return plain;
}

std::string lastLine(std::string_view allBefore) {
    return fmt::format("end {}\n", md5(allBefore));
}

/// Takes " LENGTH:BYTES" off the front.
std::optional<std::string_view> takeField(std::string_view& rest) {
    const std::size_t colon = rest.find(':');
    if (!rest.starts_with(' ') || colon == std::string_view::npos) return std::nullopt;
    const auto length = parseNumber<std::size_t>(rest.substr(1, colon - 1));
    rest.remove_prefix(colon + 1);
    if (!length || *length > rest.size()) return std::nullopt;
    const std::string_view field = rest.substr(0, *length);
    rest.remove_prefix(*length);
    return field;
}

std::optional<StoreValue> parseValue(char kind, std::string_view text) {
    switch (kind) {
        case 'i': return parseNumber<int>(text);
        case 'd': return parseNumber<double>(text);
        case 's': return std::string(text);
        default: return std::nullopt;
    }
}

bool takeEntry(std::string_view& rest, Dictionary& dictionary) {
    const char kind = rest.front();
    rest.remove_prefix(1);
    const auto key = takeField(rest);
    const auto text = takeField(rest);
    if (!key || !text || !rest.starts_with('\n')) return false;
    rest.remove_prefix(1);
    auto value = parseValue(kind, *text);
    return value && dictionary.emplace(*key, std::move(*value)).second;
}

std::optional<Dictionary> parseOurs(std::string_view bytes) {
    if (!bytes.starts_with(TITLE)) return std::nullopt;
    Dictionary dictionary;
    std::string_view rest = bytes.substr(TITLE.size());
    while (!rest.starts_with("end ")) {
        if (rest.empty() || !takeEntry(rest, dictionary)) return std::nullopt;
    }
    // Editors may drop the last line break, or add blanks and breaks after it.
    const std::string expected = lastLine(bytes.substr(0, bytes.size() - rest.size()));
    const std::string_view digest = std::string_view(expected).substr(0, expected.size() - 1);
    if (!rest.starts_with(digest) ||
        rest.find_first_not_of(" \t\r\n", digest.size()) != std::string_view::npos) {
        return std::nullopt;
    }
    return dictionary;
}

}  // namespace

std::string formatDictionary(const Dictionary& dictionary) {
    std::string bytes(TITLE);
    for (const auto& [key, value] : dictionary) {
        const std::string text = std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
        bytes += fmt::format("{} {}:{} {}:{}\n", KINDS[value.index()], key.size(), key, text.size(), text);
    }
    return bytes + lastLine(bytes);
}

std::optional<Dictionary> parseDictionary(std::string_view bytes) {
    // An editor may put a byte-order mark in front, or turn every break into CRLF; the digest still
    // tells whether that was all it did.
    if (bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    if (bytes.starts_with(TITLE_WITH_CRLF)) return parseOurs(withoutCarriageReturns(bytes));
    return parseOurs(bytes);
}

}  // namespace xq::platform
