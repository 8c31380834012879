/*
 * Writes a board map as FEN and moves as ICCS, and reads FEN letters and ICCS moves back. `toFen`
 * joins the rows from `fenRow`, which takes its letters from `charAt`; the ICCS functions handle a
 * move as two points of two characters each.
 */
#include "rules/notation.h"

namespace xq {
namespace {

/// By side, then by kind.
constexpr std::array<std::string_view, 2> LETTERS = {"KABNRCP", "kabnrcp"};

/// Some programs write E for the elephant and H for the knight.
constexpr std::array<std::string_view, 2> OTHER_LETTERS = {"KAEHRCP", "kaehrcp"};

std::string fenRow(const ChessMap90& map, int row) {
    std::string text;
    bool inGap = false;
    for (int column = 0; column < FILE_COUNT; ++column) {
        const PieceId id = map[To90(*squareAt(column, row))];
        if (id != NOCHESS) {
            text += charAt(id);
        } else if (inGap) {
            // The last character is the digit of the current gap, so three empty points turn it
            // from '1' into '2' and then '3'. With nine files it cannot pass '9'.
            ++text.back();
        } else {
            text += '1';
        }
        inGap = id == NOCHESS;
    }
    return text;
}

std::string iccsPoint(Square256 sq) {
    return {static_cast<char>('a' + FILE_X(sq) - FILE_LEFT),
            static_cast<char>('0' + RANK_BOTTOM - RANK_Y(sq))};
}

std::optional<Square256> readIccsPoint(char file, char rank) {
    // Characters out of range need no test here, as `squareAt` yields nothing for them. "h2"
    // becomes column 7, row 7.
    return squareAt(file - 'a', '9' - rank);
}

}  // namespace

PieceCode fenPiece(char letter) {
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        for (const PieceKind kind : PIECE_KINDS) {
            if (letter == LETTERS[side][kind] || letter == OTHER_LETTERS[side][kind])
                return pieceCode(side, kind);
        }
    }
    return PieceCode::None;
}

char charAt(PieceId id) {
    const PieceCode piece = codeOf(id);
    // `None` must be sorted out first, because `sideOf` and `kindOf` mean nothing for it.
    return piece == PieceCode::None ? '0' : LETTERS[sideOf(piece)][kindOf(piece)];
}

std::string toFen(const ChessMap90& map, bool redTurn) {
    std::string fen;
    for (int row = 0; row < RANK_COUNT; ++row) fen += fenRow(map, row) + '/';
    return fen + (redTurn ? " w" : " b");
}

std::string toIccs(PackedMove mv) {
    return iccsPoint(SRC(mv)) + iccsPoint(DST(mv));
}

std::optional<PackedMove> fromIccs(std::string_view text) {
    if (text.size() != 4) return std::nullopt;
    const std::optional<Square256> src = readIccsPoint(text[0], text[1]);
    const std::optional<Square256> dst = readIccsPoint(text[2], text[3]);
    if (!src || !dst) return std::nullopt;
    return MOVE(*src, *dst);
}

}  // namespace xq
