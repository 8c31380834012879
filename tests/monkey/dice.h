#pragma once

#include <iterator>
#include <random>

namespace xq::test {

/// Chance that one seed repeats with any standard library, which the distributions do not promise.
class Dice {
public:
    explicit Dice(unsigned seed) : m_generator(seed) {}

    int below(int limit) { return static_cast<int>(m_generator() % static_cast<unsigned>(limit)); }
    bool oneIn(int cases) { return below(cases) == 0; }

    template <class Choices>
    auto among(const Choices& choices) {
        return std::begin(choices)[below(static_cast<int>(std::size(choices)))];
    }

private:
    std::mt19937 m_generator;
};

}  // namespace xq::test
