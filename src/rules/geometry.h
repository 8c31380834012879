#pragma once

#include <array>
#include <cstdint>

#include "rules/piece.h"
#include "rules/square.h"

// The shape of the board and the steps of the pieces, as differences between `Square256` numbers.
namespace xq {

/// Up, left, right, down.
inline constexpr std::array KING_DELTA = {-16, -1, 1, 16};
inline constexpr std::array ADVISOR_DELTA = {-17, -15, 15, 17};

/// The two knight moves over each leg of `KING_DELTA`.
inline constexpr std::array<std::array<int, 2>, 4> KNIGHT_DELTA = {
    {{-33, -31}, {-18, 14}, {-14, 18}, {31, 33}}};

/// The two squares from which a knight reaches a king over each leg of `ADVISOR_DELTA`.
inline constexpr std::array<std::array<int, 2>, 4> KNIGHT_CHECK_DELTA = {
    {{-33, -18}, {-31, -14}, {14, 31}, {18, 33}}};

inline constexpr auto IN_BOARD_BYTE = [] {
    std::array<bool, 256> flags{};
    for (int y = RANK_TOP; y <= RANK_BOTTOM; ++y) {
        for (int x = FILE_LEFT; x <= FILE_RIGHT; ++x) flags[toInt(COORD_XY(x, y))] = true;
    }
    return flags;
}();

inline constexpr auto IN_FORT_BYTE = [] {
    std::array<bool, 256> flags{};
    for (const int y : {3, 4, 5, 10, 11, 12}) {
        for (const int x : {6, 7, 8}) flags[toInt(COORD_XY(x, y))] = true;
    }
    return flags;
}();

enum class Span : std::uint8_t { None, King, Advisor, Bishop };

/// Where the tables over steps keep `step`, which may be negative.
constexpr int stepIndex(int step) {
    return step + 256;
}

inline constexpr auto LEGAL_SPAN = [] {
    std::array<Span, 512> spans{};
    for (const int step : KING_DELTA) spans[stepIndex(step)] = Span::King;
    for (const int step : ADVISOR_DELTA) {
        spans[stepIndex(step)] = Span::Advisor;
        spans[stepIndex(2 * step)] = Span::Bishop;
    }
    return spans;
}();

/// The step to the leg of each knight move.
inline constexpr auto KNIGHT_PIN_BYTE = [] {
    std::array<std::int8_t, 512> legs{};
    for (int leg = 0; leg < 4; ++leg) {
        for (const int step : KNIGHT_DELTA[leg]) legs[stepIndex(step)] = KING_DELTA[leg];
    }
    return legs;
}();

constexpr bool IN_BOARD(Square256 sq) {
    return IN_BOARD_BYTE[toInt(sq)];
}

/// In either palace.
constexpr bool IN_FORT(Square256 sq) {
    return IN_FORT_BYTE[toInt(sq)];
}

constexpr bool KING_SPAN(Square256 src, Square256 dst) {
    return LEGAL_SPAN[stepIndex(dst - src)] == Span::King;
}

constexpr bool ADVISOR_SPAN(Square256 src, Square256 dst) {
    return LEGAL_SPAN[stepIndex(dst - src)] == Span::Advisor;
}

constexpr bool BISHOP_SPAN(Square256 src, Square256 dst) {
    return LEGAL_SPAN[stepIndex(dst - src)] == Span::Bishop;
}

/// The elephant's eye.
constexpr Square256 BISHOP_PIN(Square256 src, Square256 dst) {
    return static_cast<Square256>((toInt(src) + toInt(dst)) >> 1);
}

/// The knight's leg, or `src` if no knight moves so.
constexpr Square256 KNIGHT_PIN(Square256 src, Square256 dst) {
    return src + KNIGHT_PIN_BYTE[stepIndex(dst - src)];
}

constexpr Square256 SQUARE_FORWARD(Square256 sq, Side side) {
    return sq + (32 * side - 16);
}

/// The river runs between the squares below 128, which are black's, and the others.
constexpr bool HOME_HALF(Square256 sq, Side side) {
    return (toInt(sq) & 128) != 128 * side;
}

constexpr bool AWAY_HALF(Square256 sq, Side side) {
    return !HOME_HALF(sq, side);
}

constexpr bool SAME_HALF(Square256 a, Square256 b) {
    return HOME_HALF(a, SIDE_RED) == HOME_HALF(b, SIDE_RED);
}

constexpr bool SAME_RANK(Square256 a, Square256 b) {
    return RANK_Y(a) == RANK_Y(b);
}

constexpr bool SAME_FILE(Square256 a, Square256 b) {
    return FILE_X(a) == FILE_X(b);
}

}  // namespace xq
