#pragma once

#include <type_traits>

namespace xq {

/// The number behind a square, a move or a piece: for indexing, storing and sending.
template <class Enum>
requires std::is_enum_v<Enum>
constexpr int toInt(Enum value) {
    return static_cast<int>(value);
}

}  // namespace xq
