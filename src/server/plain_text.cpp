#include "server/plain_text.h"

#include <vector>

#include <glib.h>

#include "base/utf8.h"

namespace xq::server {
namespace {

constexpr char32_t ZERO_WIDTH_JOINER = 0x200d;
constexpr char32_t EMOJI_PRESENTATION = 0xfe0f;

/// Of valid UTF-8.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (int next = 1; next < length; ++next) point = point << 6 | (text[at + next] & 0x3f);
        points.push_back(point);
        at += length;
    }
    return points;
}

/// What the symbols' emoji are made of, which a joiner may tie together into one picture.
bool isPictograph(char32_t point) {
    return point == 0xa9 || point == 0xae || (point >= 0x2190 && point <= 0x2bff) ||
           (point >= 0x1f000 && point <= 0x1faff);
}

/// What shows nothing, or turns the text that follows around, so that what a reader sees is not what was
/// written: a line that ends where it does not, words hidden between letters, a name read backwards. Besides
/// formats such as those, what is no character yet, or one that only the sender's fonts know.
bool isHidden(GUnicodeType type) {
    return type == G_UNICODE_FORMAT || type == G_UNICODE_PRIVATE_USE || type == G_UNICODE_UNASSIGNED ||
           type == G_UNICODE_SURROGATE || type == G_UNICODE_LINE_SEPARATOR ||
           type == G_UNICODE_PARAGRAPH_SEPARATOR;
}

/// Letters and marks that are drawn as nothing at all, which a name made of them would pass for.
bool isBlank(char32_t point) {
    return point == 0x34f || point == 0x115f || point == 0x1160 || point == 0x17b4 || point == 0x17b5 ||
           point == 0x2800 || point == 0x3164 || point == 0xffa0;
}

bool isMark(GUnicodeType type) {
    return type == G_UNICODE_NON_SPACING_MARK || type == G_UNICODE_SPACING_MARK ||
           type == G_UNICODE_ENCLOSING_MARK;
}

/// On one letter: as many as the scripts that stack them use, and far fewer than would spill over the
/// lines around it.
constexpr int MOST_MARKS = 4;

}  // namespace

bool isPlainText(std::string_view text, std::string_view allowed) {
    if (!utf8::isValid(text)) return false;
    const std::vector<char32_t> points = codePoints(text);
    int marks = 0;
    for (std::size_t at = 0; at < points.size(); ++at) {
        const char32_t point = points[at];
        const char32_t next = at + 1 < points.size() ? points[at + 1] : 0;
        const GUnicodeType type = g_unichar_type(point);
        marks = isMark(type) ? marks + 1 : 0;
        if (marks > MOST_MARKS || isBlank(point)) return false;
        // U+0080 to U+009F, which some terminals take as escapes of one character, among the rest.
        if (point < 0x20 || (point >= 0x7f && point < 0xa0)) {
            // A carriage return moves back over the line unless a line feed follows it, as other programs
            // end their lines.
            const bool isAllowed = point == '\r' ? next == '\n' && allowed.find('\n') != allowed.npos
                                                 : allowed.find(static_cast<char>(point)) != allowed.npos;
            if (!isAllowed) return false;
        } else if (point == ZERO_WIDTH_JOINER) {
            const char32_t previous = at > 0 ? points[at - 1] : 0;
            if (!(isPictograph(previous) || previous == EMOJI_PRESENTATION) || !isPictograph(next))
                return false;
        } else if (isHidden(type)) {
            return false;
        }
    }
    return true;
}

}  // namespace xq::server
