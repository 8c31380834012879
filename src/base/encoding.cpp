/*
 * Runs text through iconv in chunks and puts a question mark wherever iconv refuses the input, so
 * bad input costs single characters rather than the whole result.
 */
#include "base/encoding.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>

#include <iconv.h>

#include "base/log.h"
#include "base/utf8.h"

namespace xq {
namespace {

/// GB2312 lacks the traditional characters of the pieces, so its superset stands in for it, as it
/// does on Windows.
std::string nativeName(std::string_view name) {
    return std::string(name == "gb2312" ? "gbk" : name);
}

}  // namespace

std::string convertEncoding(std::string_view from, std::string_view to, std::string_view text) {
    iconv_t handle = iconv_open(nativeName(to).c_str(), nativeName(from).c_str());
    if (reinterpret_cast<std::intptr_t>(handle) == -1) {
        log::warning("cannot convert text from {} to {}", from, to);
        return std::string(text);
    }
    const std::unique_ptr<void, int (*)(iconv_t)> converter(handle, iconv_close);

    std::string converted;
    // Each pass yields at most 256 bytes. E2BIG only means that the buffer is full, so the next
    // pass goes on from the unread input.
    while (!text.empty()) {
        std::array<char, 256> buffer{};
        char* in = const_cast<char*>(text.data());  // iconv only reads it
        char* out = buffer.data();
        std::size_t inLeft = text.size();
        std::size_t outLeft = buffer.size();
        const bool refused = iconv(handle, &in, &inLeft, &out, &outLeft) == SIZE_MAX && errno != E2BIG;

        converted.append(buffer.data(), out);
        text = text.substr(text.size() - inLeft);
        if (refused) {
            // iconv stops in front of what it refuses, so that must be skipped here or the next
            // pass would stop at the same place.
            converted += '?';
            text.remove_prefix(from == "utf-8" ? utf8::first(text, 1).size() : 1);
        }
    }
    return converted;
}

}  // namespace xq
