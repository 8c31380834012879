#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace xq::fuzz {

// Each target defines these two.

/// Feeds one input to the code under test, from a fresh state. The answer says whether the input got past
/// the checks at the door. Every seed must, so a seed that a changed format has left behind fails its test.
bool run(std::string_view input);

/// Sound inputs for the fuzzer to start from.
std::vector<std::string> seeds();

/// Ends the program, which is how a fuzzer learns of a fault.
void require(bool holds, std::string_view invariant,
             const std::source_location& where = std::source_location::current());

/// A target with state reads its input as a script. A step is a byte for its kind, a byte for the length of
/// its data, and the data, so any bytes are a script.
struct Step {
    int kind;
    std::string_view data;

    /// 0 beyond the end.
    int byte(std::size_t index) const {
        return index < data.size() ? static_cast<unsigned char>(data[index]) : 0;
    }

    std::string_view from(std::size_t index) const { return index < data.size() ? data.substr(index) : ""; }
};

std::vector<Step> readSteps(std::string_view script);
std::string step(int kind, std::string_view data = {});

/// One byte for each value.
std::string bytes(std::initializer_list<int> values);

}  // namespace xq::fuzz
