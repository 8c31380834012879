#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

#include "rules/piece.h"
#include "rules/square.h"

namespace xq {

/// A set of points of the board, one bit each. Iterates in ascending order.
class SquareSet {
public:
    void toggle(Square256 sq) { m_bits ^= BIT_OF_SQUARE[toInt(sq)]; }

    /// `Square256::None` if the set is empty.
    Square256 first() const {
        const auto low = static_cast<std::uint64_t>(m_bits);
        const auto high = static_cast<std::uint64_t>(m_bits >> 64);
        const std::uint64_t inHigh = low == 0;  // as a number, since a branch here is often mispredicted
        return SQUARE_OF_BIT[64 * inHigh + std::countr_zero(low | (high * inHigh))];
    }

    bool empty() const { return m_bits == 0; }

    /// The points on one side of the river.
    SquareSet inHalfOf(Side side) const {
        constexpr Bits BLACK_HALF = (Bits{1} << POINT_COUNT / 2) - 1;
        SquareSet half = *this;
        half.m_bits &= side == SIDE_BLACK ? BLACK_HALF : ~BLACK_HALF;
        return half;
    }

    // A copy of the set is its own iterator: it steps by dropping its first point.
    SquareSet begin() const { return *this; }
    static std::default_sentinel_t end() { return {}; }
    Square256 operator*() const { return first(); }
    void operator++() { m_bits &= m_bits - 1; }
    bool operator==(std::default_sentinel_t) const { return empty(); }

    bool operator==(const SquareSet&) const = default;

private:
    using Bits = __uint128_t;

    static constexpr auto SQUARE_OF_BIT = [] {
        std::array<Square256, 128 + 1> squares{};  // the last entry answers for the empty set
        for (int bit = 0; bit < POINT_COUNT; ++bit) squares[bit] = *Tosq(Square90{bit + 1});
        return squares;
    }();

    static constexpr auto BIT_OF_SQUARE = [] {
        std::array<Bits, 256> bits{};
        for (int bit = 0; bit < POINT_COUNT; ++bit) bits[toInt(SQUARE_OF_BIT[bit])] = Bits{1} << bit;
        return bits;
    }();

    Bits m_bits = 0;
};

}  // namespace xq
