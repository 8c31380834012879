/*
 * Edits a text whose caret is a byte offset, with a selection that is one flag over the whole
 * text. Input is cleaned, then cut to the room left, while steps and erasures go by whole
 * characters. Clearing and moving both end in moveTo, which drops the selection.
 */
#include "platform/host/edit_buffer.h"

#include <algorithm>

#include "base/utf8.h"

namespace xq::platform {
namespace {

/// Stands in for "no limit": laying out a pasted book would freeze the game.
constexpr std::size_t kLongestText = 10'000;

std::string cleaned(std::string_view text, bool multiLine) {
    std::string clean;
    for (const char c : utf8::sanitize(text)) {
        // A carriage return is dropped below, so CR LF leaves one break, or one space in a
        // single-line text.
        if (c == '\n' || c == '\t') {
            clean += c == '\n' && multiLine ? c : ' ';
        } else if (static_cast<unsigned char>(c) >= ' ' && c != 0x7f) {
            clean += c;
        }
    }
    return clean;
}

}  // namespace

EditBuffer::EditBuffer(const TextInput& input)
    : m_maxLength(input.maxLength < 0 ? kLongestText : input.maxLength), m_multiLine(input.multiLine) {
    insert(input.text);
    m_selected = true;
}

void EditBuffer::insert(std::string_view text) {
    const std::string clean = cleaned(text, m_multiLine);
    if (clean.empty()) return;
    // Comes after the check for empty input, so that control characters alone do not wipe a
    // selection, and before the room is measured, so that the replaced text does not count.
    if (m_selected) clear();
    const std::string_view fitting = utf8::first(clean, m_maxLength - utf8::length(m_text));
    m_text.insert(m_caret, fitting);
    m_caret += fitting.size();
}

void EditBuffer::erase(int direction) {
    if (m_selected) return clear();
    const auto [from, to] = std::minmax({m_caret, neighbour(direction)});
    m_text.erase(from, to - from);
    m_caret = from;
}

void EditBuffer::clear() {
    m_text.clear();
    moveTo(0);
}

void EditBuffer::step(int direction) {
    const std::size_t endOfSelection = direction < 0 ? 0 : m_text.size();
    moveTo(m_selected ? endOfSelection : neighbour(direction));
}

void EditBuffer::moveTo(std::size_t byte) {
    m_caret = std::min(byte, m_text.size());
    m_selected = false;
}

std::size_t EditBuffer::neighbour(int direction) const {
    const std::string_view text = m_text;
    if (direction > 0) return m_caret + utf8::first(text.substr(m_caret), 1).size();
    // With the caret at 6, behind two three-byte characters, the longest whole prefix within 5
    // bytes ends at 3.
    return m_caret == 0 ? 0 : utf8::fit(text, m_caret - 1).size();
}

}  // namespace xq::platform
