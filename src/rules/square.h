#pragma once

#include <cstdint>
#include <optional>

#include "rules/to_int.h"

// The three numberings of the board's points. All are fixed to the board as seen with red at the bottom.
namespace xq {

/// The rules' numbering: a cell of a 16 x 16 array. The margin around the 90 points is wide enough for
/// any step from a point, so the rules need no bounds checks.
enum class Square256 : std::uint8_t { None = 0 };

/// The board view's numbering: 1 to 90, row by row from the top left. May hold any number.
enum class Square90 : int {};

/// The game server's numbering: 1 to 90, row by row from the bottom right. May hold any number.
enum class ServerSquare : int {};

/// Source + 256 x destination. Saved games hold these numbers.
enum class PackedMove : std::uint16_t { None = 0 };

inline constexpr int FILE_LEFT = 3;
inline constexpr int FILE_RIGHT = 11;
inline constexpr int RANK_TOP = 3;  ///< black's back rank
inline constexpr int RANK_BOTTOM = 12;

inline constexpr int FILE_COUNT = 9;
inline constexpr int RANK_COUNT = 10;
inline constexpr int POINT_COUNT = FILE_COUNT * RANK_COUNT;

// Square256

/// File and rank must lie in 0 to 15; `squareAt` takes any numbers.
constexpr Square256 COORD_XY(int x, int y) {
    return static_cast<Square256>(x + 16 * y);
}

constexpr int FILE_X(Square256 sq) {
    return toInt(sq) & 15;
}

constexpr int RANK_Y(Square256 sq) {
    return toInt(sq) >> 4;
}

constexpr Square256 operator+(Square256 sq, int step) {
    return static_cast<Square256>(toInt(sq) + step);
}

constexpr Square256 operator-(Square256 sq, int step) {
    return sq + -step;
}

constexpr int operator-(Square256 to, Square256 from) {
    return toInt(to) - toInt(from);
}

/// The same point with the board turned by half a turn.
constexpr Square256 SQUARE_FLIP(Square256 sq) {
    return static_cast<Square256>(254 - toInt(sq));
}

/// The point in a column and a row, both counted from 0 at the top left, if the board has one there.
constexpr std::optional<Square256> squareAt(int column, int row) {
    if (column < 0 || column >= FILE_COUNT || row < 0 || row >= RANK_COUNT) return std::nullopt;
    return COORD_XY(FILE_LEFT + column, RANK_TOP + row);
}

// PackedMove

constexpr PackedMove MOVE(Square256 src, Square256 dst) {
    return static_cast<PackedMove>(toInt(src) + 256 * toInt(dst));
}

constexpr Square256 SRC(PackedMove mv) {
    return static_cast<Square256>(toInt(mv) & 255);
}

constexpr Square256 DST(PackedMove mv) {
    return static_cast<Square256>(toInt(mv) >> 8);
}

// Square90 and ServerSquare. Their numbers may come from outside, so the way in checks the range.

constexpr bool legalPos90(Square90 point) {
    return toInt(point) >= 1 && toInt(point) <= POINT_COUNT;
}

/// `sq` must be on the board.
constexpr Square90 To90(Square256 sq) {
    return Square90{(RANK_Y(sq) - RANK_TOP) * FILE_COUNT + (FILE_X(sq) - FILE_LEFT) + 1};
}

constexpr std::optional<Square90> To90(ServerSquare point) {
    if (toInt(point) < 1 || toInt(point) > POINT_COUNT) return std::nullopt;
    return Square90{POINT_COUNT + 1 - toInt(point)};
}

constexpr std::optional<Square256> Tosq(Square90 point) {
    if (!legalPos90(point)) return std::nullopt;
    return squareAt((toInt(point) - 1) % FILE_COUNT, (toInt(point) - 1) / FILE_COUNT);
}

constexpr std::optional<Square256> Tosq(ServerSquare point) {
    const std::optional<Square90> converted = To90(point);
    return converted ? Tosq(*converted) : std::nullopt;
}

constexpr ServerSquare toServerSquare(Square90 point) {
    return ServerSquare{POINT_COUNT + 1 - toInt(point)};
}

/// `sq` must be on the board.
constexpr ServerSquare toServerSquare(Square256 sq) {
    return toServerSquare(To90(sq));
}

/// The display cell of a point, and the point of a display cell; black's player sees the board `flipped`.
constexpr Square90 flip90(Square90 point, bool flipped) {
    return flipped ? Square90{POINT_COUNT + 1 - toInt(point)} : point;
}

}  // namespace xq
