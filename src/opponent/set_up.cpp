/*
 * Turns the words of a position command into a position to search, or into a phrase saying why
 * not. `setUp` splits the words at "moves"; `readFen` checks the shape of the text before loading
 * it and then has `findFault` judge the pieces; `playMoves` goes on from there. The first fault
 * ends the work, so later steps can rely on what earlier ones ruled out.
 */
#include "opponent/set_up.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/text.h"
#include "rules/geometry.h"
#include "rules/notation.h"

namespace xq::opponent {
namespace {

using Fault = std::optional<std::string>;

constexpr std::array<std::string_view, 2> SIDE_NAMES = {"red", "black"};
constexpr std::array<std::string_view, PIECE_KINDS.size()> KIND_NAMES = {
    "king", "advisor", "elephant", "knight", "rook", "cannon", "pawn"};

bool canStandOn(PieceCode piece, Square256 sq) {
    // Red's squares are flipped, so that rank 0 is either side's own back row.
    const Square256 asBlack = sideOf(piece) == SIDE_BLACK ? sq : SQUARE_FLIP(sq);
    const int rank = RANK_Y(asBlack) - RANK_TOP;
    const int file = FILE_X(asBlack) - FILE_LEFT;
    const bool home = HOME_HALF(sq, sideOf(piece));
    switch (kindOf(piece)) {
        case PIECE_KING: return home && IN_FORT(sq);
        case PIECE_ADVISOR: return home && IN_FORT(sq) && (file + rank) % 2 == 1;
        // This leaves seven points: files 2 and 6 on ranks 0 and 4, and files 0, 4 and 8 on rank
        // 2. File 4 on rank 0 sums to 4 and fails.
        case PIECE_BISHOP: return home && rank % 2 == 0 && (file + rank) % 4 == 2;
        // A pawn starts on rank 3 and cannot step sideways before the river, so at home it keeps
        // to its even file.
        case PIECE_PAWN: return !home || (rank >= 3 && file % 2 == 0);
        default: return true;
    }
}

Fault findPieceFault(const Cells& cells, Side side, PieceKind kind) {
    const PieceCode piece = pieceCode(side, kind);
    int count = 0;
    for (const Square256 sq : cells.pieces(piece)) {
        if (!canStandOn(piece, sq))
            return fmt::format("a {} {} stands off its points", SIDE_NAMES[side], KIND_NAMES[kind]);
        ++count;
    }
    if (count > piece_id_num(piece))
        return fmt::format("{} has too many {}s", SIDE_NAMES[side], KIND_NAMES[kind]);
    if (count == 0 && kind == PIECE_KING) return fmt::format("{} has no king", SIDE_NAMES[side]);
    return std::nullopt;
}

Fault findPlacementFault(std::string_view placement) {
    if (placement.ends_with('/')) placement.remove_suffix(1);  // as `toFen` writes it
    const std::vector<std::string> rows = split_string(placement, '/');
    if (rows.size() != RANK_COUNT) return "the FEN does not have ten rows";

    for (const std::string& row : rows) {
        std::size_t points = 0;
        for (const char symbol : row) {
            const bool gap = symbol >= '1' && symbol <= '9';
            if (!gap && fenPiece(symbol) == PieceCode::None) return "the FEN has an unknown letter";
            // A digit stands for that many empty points: "1c5c1" gives 1 + 1 + 5 + 1 + 1 = 9.
            points += gap ? symbol - '0' : 1;
        }
        if (points != FILE_COUNT) return "a row of the FEN does not have nine points";
    }
    return std::nullopt;
}

Fault readFen(Postion& position, Words fields) {
    if (fields.empty()) return "the FEN is missing";
    if (Fault fault = findPlacementFault(fields[0])) return fault;

    const std::string_view side = fields.size() > 1 ? fields[1] : "w";
    if (side != "w" && side != "r" && side != "b") return "the FEN names no side to move";
    position.fromFen(fmt::format("{} {}", fields[0], side));
    return findFault(position);
}

Fault playMoves(Postion& position, Words moves) {
    for (const std::string_view text : moves) {
        const int number = position.moveNum();
        const std::optional<PackedMove> mv = fromIccs(text);
        if (!mv) return fmt::format("move {} does not name two points", number);
        // A move that passes `legalMove` may still leave the king in check, so `makeMove` has the
        // last word.
        if (!position.legalMove(*mv) || !position.makeMove(*mv)) {
            return fmt::format("move {}, {}, is illegal", number, toIccs(*mv));
        }
    }
    return std::nullopt;
}

}  // namespace

Fault findFault(const Postion& position) {
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        for (const PieceKind kind : PIECE_KINDS) {
            if (Fault fault = findPieceFault(position.squares(), side, kind)) return fault;
        }
    }
    // The piece checks come first because this one needs both kings. Passing the turn on a copy
    // makes `checked` look at the king that the side to move could otherwise take at once.
    Postion passed = position;
    passed.changeSide();
    if (passed.checked()) return "the side that is not to move is in check";
    return std::nullopt;
}

Fault setUp(Postion& position, Words words) {
    if (words.empty() || words.front() != "fen") return "a position begins with the word fen";

    const auto moves = std::ranges::find(words, "moves");
    // The first word is "fen", so `moves` lies at index 1 or later and the range is never
    // inverted. For "fen moves" it is empty, which is reported as a missing FEN.
    if (Fault fault = readFen(position, {words.begin() + 1, moves})) return fault;
    if (moves == words.end()) return std::nullopt;
    return playMoves(position, {moves + 1, words.end()});
}

}  // namespace xq::opponent
