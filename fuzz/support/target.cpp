/*
 * Ends the program on a broken invariant, and reads and writes the step scripts that drive targets
 * with state.
 */
#include "support/target.h"

#include <cstdlib>

#include <fmt/core.h>

namespace xq::fuzz {

void require(bool holds, std::string_view invariant, const std::source_location& where) {
    if (holds) return;
    fmt::print(stderr, "{}:{}: it does not hold that {}\n", where.file_name(), where.line(), invariant);
    std::abort();
}

std::vector<Step> readSteps(std::string_view script) {
    std::vector<Step> steps;
    while (script.size() >= 2) {
        // A length beyond the end is cut to what is left: 200 with five bytes remaining gives
        // five. The steps only view the script, which must outlive them.
        const std::string_view data = script.substr(2, static_cast<unsigned char>(script[1]));
        steps.push_back({static_cast<unsigned char>(script[0]), data});
        script.remove_prefix(2 + data.size());
    }
    return steps;
}

std::string step(int kind, std::string_view data) {
    require(data.size() <= 255, "a step's length fits in a byte");
    return bytes({kind, static_cast<int>(data.size())}).append(data);
}

std::string bytes(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

}  // namespace xq::fuzz
