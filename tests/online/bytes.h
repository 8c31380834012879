#pragma once

#include <random>
#include <string>
#include <string_view>

namespace xq::test {

/// Pairs of hexadecimal digits and 'quoted text'; blanks between them do not count.
std::string bytes(std::string_view notation);

/// A body behind its header, made without the product's help.
std::string frame(int cmd, int subcmd, const std::string& body);

inline std::string packet(int cmd, int subcmd, std::string_view bodyNotation) {
    return frame(cmd, subcmd, bytes(bodyNotation));
}

/// The same nonsense in every run.
class Noise {
public:
    int below(int limit) { return static_cast<int>(m_random() % limit); }
    std::string bytes(int count);
    /// Overwrites a few bytes, often with an extreme, and may cut off the end.
    std::string damage(std::string body);

private:
    std::mt19937 m_random;
};

}  // namespace xq::test
