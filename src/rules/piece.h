#pragma once

#include <array>
#include <cstdint>

#include "base/game_config.h"
#include "rules/to_int.h"

// Sides and pieces as the rules see them. The pieces as individuals are in chess_config.h.
namespace xq {

enum Side : std::uint8_t {
    SIDE_RED = 0,
    SIDE_BLACK = 1,
};

constexpr Side opposite(Side side) {
    return static_cast<Side>(side ^ 1);
}

constexpr SideFlag flagOf(Side side) {
    return static_cast<SideFlag>(side + 1);
}

enum PieceKind : std::uint8_t {
    PIECE_KING = 0,
    PIECE_ADVISOR = 1,
    PIECE_BISHOP = 2,  ///< the elephant
    PIECE_KNIGHT = 3,
    PIECE_ROOK = 4,
    PIECE_CANNON = 5,
    PIECE_PAWN = 6,
};

inline constexpr std::array PIECE_KINDS = {PIECE_KING, PIECE_ADVISOR, PIECE_BISHOP, PIECE_KNIGHT,
                                           PIECE_ROOK, PIECE_CANNON,  PIECE_PAWN};

/// What stands on a square: the tag of a side plus a kind.
enum class PieceCode : std::uint8_t { None = 0 };

/// The size of a table indexed by `PieceCode`.
inline constexpr int PIECE_CODE_LIMIT = 23;

constexpr int SIDE_TAG(Side side) {
    return 8 + 8 * side;
}

constexpr int OPP_SIDE_TAG(Side side) {
    return 16 - 8 * side;
}

constexpr PieceCode pieceCode(Side side, PieceKind kind) {
    return static_cast<PieceCode>(SIDE_TAG(side) + kind);
}

/// An empty square belongs to neither side.
constexpr bool belongsTo(PieceCode piece, Side side) {
    return (toInt(piece) & SIDE_TAG(side)) != 0;
}

/// Meaningless for an empty square, as is `kindOf`.
constexpr Side sideOf(PieceCode piece) {
    return static_cast<Side>(toInt(piece) >> 4);
}

constexpr PieceKind kindOf(PieceCode piece) {
    return static_cast<PieceKind>(toInt(piece) & 7);
}

/// How many of each piece a side has at the start.
constexpr int piece_id_num(PieceCode piece) {
    constexpr std::array COUNTS = {1, 2, 2, 2, 2, 2, 5};
    return COUNTS[kindOf(piece)];
}

}  // namespace xq
