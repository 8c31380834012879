#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/chess_config.h"

// Positions as FEN text and moves as ICCS text.
namespace xq {

/// The piece of a FEN letter, red in upper case; `PieceCode::None` for any other character.
PieceCode fenPiece(char letter);

/// The FEN letter of a piece; '0' for a number that names none.
char charAt(PieceId id);

/// Every row ends with "/", the last one too.
std::string toFen(const ChessMap90& map, bool redTurn);

/// Such as "h2e2": files a to i from red's left, ranks 0 to 9 from red's side.
std::string toIccs(PackedMove mv);

/// None unless the text is exactly two points of the board.
std::optional<PackedMove> fromIccs(std::string_view text);

}  // namespace xq
