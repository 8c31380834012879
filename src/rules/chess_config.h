#pragma once

#include <array>
#include <optional>
#include <string>

#include "rules/piece.h"
#include "rules/square.h"

// The 32 pieces as individuals: how the board view, the server and the saved game name them.
namespace xq {

/// Numbered from the right-hand file. Here `BISHOP` is the advisor, whereas `PIECE_BISHOP` is the
/// elephant. These numbers travel on the wire, so a value need not be one of the named ones.
enum PieceId : int {
    NOCHESS = 0,

    R_ROOK1 = 101,
    R_HORSE1,
    R_ELEPHANT1,
    R_BISHOP1,
    R_KING,
    R_BISHOP2,
    R_ELEPHANT2,
    R_HORSE2,
    R_ROOK2,
    R_CANNON1,
    R_CANNON2,
    R_PAWN1,
    R_PAWN2,
    R_PAWN3,
    R_PAWN4,
    R_PAWN5,

    B_ROOK1 = 201,
    B_HORSE1,
    B_ELEPHANT1,
    B_BISHOP1,
    B_KING,
    B_BISHOP2,
    B_ELEPHANT2,
    B_HORSE2,
    B_ROOK2,
    B_CANNON1,
    B_CANNON2,
    B_PAWN1,
    B_PAWN2,
    B_PAWN3,
    B_PAWN4,
    B_PAWN5,

    R_BEGIN = R_ROOK1,
    R_END = R_PAWN5,  ///< the last id, not one past it
    B_BEGIN = B_ROOK1,
    B_END = B_PAWN5,
};

constexpr bool isPiece(PieceId id) {
    return (id >= R_BEGIN && id <= R_END) || (id >= B_BEGIN && id <= B_END);
}

/// `PieceCode::None` for a number that names no piece.
PieceCode codeOf(PieceId id);

/// A piece's art name, such as "drawable/rhorse", to which ".png" or "_dead.png" is added.
std::optional<std::string> drawable_resource_id(PieceId id);
std::optional<std::string> piece_resource_id(PieceCode piece);

/// Which piece stands on each point. Whatever it is given, it holds only pieces and `NOCHESS`.
class ChessMap90 {
public:
    /// `NOCHESS` for a number that names no point.
    constexpr PieceId operator[](Square90 point) const {
        return legalPos90(point) ? m_entries[toInt(point) - 1] : NOCHESS;
    }

    /// An `id` that is no piece empties the point; a number that names no point is ignored.
    constexpr void set(Square90 point, PieceId id) {
        if (legalPos90(point)) m_entries[toInt(point) - 1] = isPiece(id) ? id : NOCHESS;
    }

    /// The entries in `Square90` order.
    constexpr auto begin() const { return m_entries.begin(); }
    constexpr auto end() const { return m_entries.end(); }

    bool operator==(const ChessMap90&) const = default;

private:
    std::array<PieceId, POINT_COUNT> m_entries{};
};

/// The start of a game.
extern const ChessMap90 red_down_game90;

/// A move as the room's messages carry it.
struct ChessMoveData {
    PieceId moveChess = NOCHESS;
    ServerSquare moveFrom{};
    ServerSquare moveTo{};
    PieceId dieChess = NOCHESS;  ///< what the move captured; only in the result of a take-back

    bool operator==(const ChessMoveData&) const = default;
};

/// `mv` must be between points of the board.
ChessMoveData mv2ChessMove(PackedMove mv, PieceId mover);

/// None if the record names a point that the board does not have.
std::optional<PackedMove> data2mv(const ChessMoveData& data);

}  // namespace xq
