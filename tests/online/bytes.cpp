/*
 * Builds the bytes that the online tests send and expect from a readable notation, and damages
 * them in a repeatable way.
 */
#include "online/bytes.h"

#include <fmt/core.h>

namespace xq::test {

std::string bytes(std::string_view notation) {
    std::string result;
    for (std::size_t at = 0; at < notation.size(); ++at) {
        if (notation[at] == '\'') {
            while (notation.at(++at) != '\'') result += notation[at];
        } else if (notation[at] != ' ') {
            // Two digits are taken at once: the step here skips the first and the loop's step the
            // second, so c351 gives c3 and 51.
            result += static_cast<char>(std::stoi(std::string(notation.substr(at++, 2)), nullptr, 16));
        }
    }
    return result;
}

std::string frame(int cmd, int subcmd, const std::string& body) {
    return bytes(fmt::format("'XQ' {:08x} {:04x} {:04x} 01 01 03 00", body.size(), cmd, subcmd)) + body;
}

std::string Noise::bytes(int count) {
    std::string result(count, '\0');
    for (char& byte : result) byte = static_cast<char>(below(256));
    return result;
}

// The body must not be empty, since below takes a remainder by its size. A cut removes at least
// one byte.
std::string Noise::damage(std::string body) {
    const int size = static_cast<int>(body.size());
    for (int count = 0; count < 3; ++count) {
        const int values[] = {0x7f, 0x80, 0xff, below(256)};
        body[below(size)] = static_cast<char>(values[below(4)]);
    }
    if (below(2) == 0) body.resize(below(size));
    return body;
}

}  // namespace xq::test
