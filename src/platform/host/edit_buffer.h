#pragma once

#include <string>
#include <string_view>

#include "platform/input.h"

namespace xq::platform {

/// A text under a caret: always well-formed UTF-8, within its limit and free of control characters other
/// than the line breaks of a multi-line text.
///
/// It starts out selected, because fields open with their hint or an old value that typing should replace.
class EditBuffer {
public:
    explicit EditBuffer(const TextInput& input);

    const std::string& text() const { return m_text; }
    /// In bytes.
    std::size_t caret() const { return m_caret; }
    bool isSelected() const { return m_selected && !m_text.empty(); }

    /// Takes as much as fits.
    void insert(std::string_view text);
    /// Erases the character before the caret for -1 and the one after it for 1, or the selection.
    void erase(int direction);
    void clear();
    /// Moves by one character, or to that end of the selection.
    void step(int direction);
    void moveTo(std::size_t byte);

private:
    std::size_t neighbour(int direction) const;

    std::string m_text;
    std::size_t m_caret = 0;
    std::size_t m_maxLength;
    bool m_multiLine;
    bool m_selected = false;
};

}  // namespace xq::platform
