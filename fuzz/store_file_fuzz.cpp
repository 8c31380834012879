// A store file. No fuzzer finds a digest, so the input is tried as it is and again with the right last line.

#include <fmt/core.h>

#include "base/md5.h"
#include "platform/store/store_format.h"
#include "support/target.h"

namespace xq::fuzz {

using platform::formatDictionary;
using platform::parseDictionary;

// False means that the input is refused even with a correct digest line, so only a body that
// parses reaches the checks below.
bool run(std::string_view input) {
    parseDictionary(input);

    std::string file = fmt::format("{}end {}\n", input, md5(input));
    const std::optional<platform::Dictionary> dictionary = parseDictionary(file);
    if (!dictionary) return false;

    // Compared as text, because a NaN does not equal itself.
    const std::string written = formatDictionary(*dictionary);
    const std::optional<platform::Dictionary> again = parseDictionary(written);
    require(again && formatDictionary(*again) == written, "what was loaded can be saved and loaded again");

    const auto withoutLastBreak = parseDictionary(file.substr(0, file.size() - 1));
    require(withoutLastBreak && formatDictionary(*withoutLastBreak) == written,
            "a file that lacks only its last line break is read");
    // The cut takes off exactly the end line that was added above, which leaves the bare input.
    require(!parseDictionary(file.substr(0, input.size())), "a file that is cut short is refused");

    std::string withCrlf;
    for (const char byte : file) withCrlf += byte == '\n' ? "\r\n" : std::string(1, byte);
    for (const std::string& edited : {std::string(platform::BYTE_ORDER_MARK) + file, withCrlf}) {
        const auto read = parseDictionary(edited);
        require(read && formatDictionary(*read) == written,
                "a file an editor saved with a mark or CRLF is read");
    }

    // The damage is done in place, so it has to follow every check that reads the sound file. Half
    // the input's size is an index inside the input, not in the digest line; an empty input gives
    // index 0, where the e of "end" becomes d.
    file[input.size() / 2] ^= 1;
    require(!parseDictionary(file), "a damaged file is refused");
    withCrlf[withCrlf.size() / 2] ^= 1;
    require(!parseDictionary(withCrlf), "a damaged file with CRLF is refused");
    return true;
}

// The seeds carry no digest, because run adds it. The last value is six bytes long, a line break
// and then "end 1", so a reader that looks for the end line without counting lengths would stop
// too early.
std::vector<std::string> seeds() {
    return {"xiangqi-store 1\n",
            "xiangqi-store 1\n"
            "i 13:console_level 1:3\n"
            "d 11:soundvolume 4:0.25\n"
            "d 1:x 7:-1e-300\n"
            "s 7:php_bid 6:\nend 1\n"};
}

}  // namespace xq::fuzz
