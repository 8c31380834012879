#include "server/plain_text.h"

#include "base/utf8.h"

namespace xq::server {

bool isPlainText(std::string_view text, std::string_view allowed) {
    if (!utf8::isValid(text)) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool isControl = byte < 0x20 || byte == 0x7f;
        if (isControl && allowed.find(text[at]) == allowed.npos) return false;
        // U+0080 to U+009F, which some terminals take as escapes of one character.
        const bool isWideControl =
            byte == 0xc2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xa0;
        if (isWideControl) return false;
    }
    return true;
}

}  // namespace xq::server
