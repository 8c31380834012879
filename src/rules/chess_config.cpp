/*
 * Ties the pieces as numbered individuals to the side-plus-kind codes of the rules, and packed
 * moves to the records that the room's messages carry. `ARMY` is the shared source: `startMap`
 * lays out both sides from it at compile time, and `codeOf` looks up an id's kind in it. Its order
 * must therefore match the order of `PieceId`.
 */
#include "rules/chess_config.h"

#include <string_view>

#include <fmt/core.h>

namespace xq {
namespace {

struct Individual {
    PieceKind kind;
    int column;  ///< of its start point, from the left for both sides
    int rank;    ///< of its start point, from its own back rank
};

/// One side's pieces in the order of their ids.
constexpr std::array<Individual, 16> ARMY = {{
    {PIECE_ROOK, 8, 0},
    {PIECE_KNIGHT, 7, 0},
    {PIECE_BISHOP, 6, 0},
    {PIECE_ADVISOR, 5, 0},
    {PIECE_KING, 4, 0},
    {PIECE_ADVISOR, 3, 0},
    {PIECE_BISHOP, 2, 0},
    {PIECE_KNIGHT, 1, 0},
    {PIECE_ROOK, 0, 0},
    {PIECE_CANNON, 7, 2},
    {PIECE_CANNON, 1, 2},
    {PIECE_PAWN, 8, 3},
    {PIECE_PAWN, 6, 3},
    {PIECE_PAWN, 4, 3},
    {PIECE_PAWN, 2, 3},
    {PIECE_PAWN, 0, 3},
}};

// Indexed by `PieceKind`, so the order is fixed: `PIECE_ADVISOR` gives "bishop" and `PIECE_BISHOP`
// gives "elephant".
constexpr std::array<std::string_view, PIECE_KINDS.size()> ART_WORDS = {"king", "bishop", "elephant", "horse",
                                                                        "rook", "cannon", "pawn"};

constexpr ChessMap90 startMap() {
    ChessMap90 map;
    for (int index = 0; const Individual& piece : ARMY) {
        // Rows count from black's back rank, so red's ranks are mirrored: a cannon on rank 2
        // stands on row 7 for red and on row 2 for black.
        map.set(To90(*squareAt(piece.column, RANK_COUNT - 1 - piece.rank)), PieceId{R_BEGIN + index});
        map.set(To90(*squareAt(piece.column, piece.rank)), PieceId{B_BEGIN + index});
        ++index;
    }
    return map;
}

}  // namespace

constinit const ChessMap90 red_down_game90 = startMap();

PieceCode codeOf(PieceId id) {
    if (!isPiece(id)) return PieceCode::None;
    const bool red = id <= R_END;
    // Id 202 gives index 202 - 201 = 1, a knight, and so the code 16 + 3 = 19.
    return pieceCode(red ? SIDE_RED : SIDE_BLACK, ARMY[id - (red ? R_BEGIN : B_BEGIN)].kind);
}

std::optional<std::string> drawable_resource_id(PieceId id) {
    return piece_resource_id(codeOf(id));
}

std::optional<std::string> piece_resource_id(PieceCode piece) {
    if (piece == PieceCode::None) return std::nullopt;
    return fmt::format("drawable/{}{}", sideOf(piece) == SIDE_RED ? 'r' : 'b', ART_WORDS.at(kindOf(piece)));
}

ChessMoveData mv2ChessMove(PackedMove mv, PieceId mover) {
    return {.moveChess = mover, .moveFrom = toServerSquare(SRC(mv)), .moveTo = toServerSquare(DST(mv))};
}

std::optional<PackedMove> data2mv(const ChessMoveData& data) {
    // Only the two points are read; `moveChess` is not compared with anything.
    const std::optional<Square256> src = Tosq(data.moveFrom);
    const std::optional<Square256> dst = Tosq(data.moveTo);
    if (!src || !dst) return std::nullopt;
    return MOVE(*src, *dst);
}

}  // namespace xq
