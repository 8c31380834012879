/*
 * Cuts a text at each separator, copying the pieces.
 */
#include "base/text.h"

namespace xq {

std::vector<std::string> split_string(std::optional<std::string_view> text, char separator) {
    std::vector<std::string> pieces;
    if (!text) return pieces;
    // The start may equal the size, so "" gives one empty piece and "a," ends with one. For "a,,b"
    // it runs 0, 2, 3 and stops at 5.
    for (std::size_t start = 0; start <= text->size(); start += pieces.back().size() + 1) {
        pieces.emplace_back(text->substr(start, text->find(separator, start) - start));
    }
    return pieces;
}

}  // namespace xq
