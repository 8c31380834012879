// Any text as a FEN. The rules take boards that no game can have, and must agree with themselves on those
// too.

#include <algorithm>

#include "rules/geometry.h"
#include "rules/notation.h"
#include "rules/postion.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

using Moves = std::vector<PackedMove>;

// Puts a copy in rising order, so that two lists can be compared whatever order a generator works
// in. Duplicates are kept, so a move generated twice makes the lists differ.
Moves sorted(const MoveList& list) {
    Moves moves(list.begin(), list.end());
    std::ranges::sort(moves);
    return moves;
}

// The point must lie between 1 and POINT_COUNT, as the result is dereferenced unchecked.
Square256 square(int point) {
    return *Tosq(Square90{point});
}

/// The generators count on kings, advisors and elephants being unable to cross the river.
bool guardsStayHome(const Cells& cells) {
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        for (const Square256 sq : cells.pieces(side)) {
            const PieceKind kind = kindOf(cells[sq]);
            if (kind != PIECE_KING && kind != PIECE_ADVISOR && kind != PIECE_BISHOP) continue;
            const Square256 eye = SQUARE_FORWARD(sq, side);
            // An elephant moves two points diagonally, over its eye. With ranks counted from 0 on
            // its own side, one on rank 3 has its eye on 4 and would land on 5, beyond the river,
            // so such a board is left out. No real game puts an elephant there.
            const bool leapsOver = kind == PIECE_BISHOP && !SAME_HALF(eye, SQUARE_FORWARD(eye, side));
            if (!HOME_HALF(sq, side) || leapsOver) return false;
        }
    }
    return true;
}

// Asks legalMove() about every pair of points, an answer reached without the generators. The
// destination is the outer loop and the start the inner one, which yields the moves in rising
// order. Neither list is sorted afterwards, so swapping the loops would break the comparison.
void checkGenerators(const Postion& position) {
    Moves legal;
    Moves captures;
    for (int to = 1; to <= POINT_COUNT; ++to) {
        for (int from = 1; from <= POINT_COUNT; ++from) {
            const PackedMove mv = MOVE(square(from), square(to));
            if (position.squares()[SRC(mv)] == PieceCode::None || !position.legalMove(mv)) continue;
            legal.push_back(mv);
            if (position.squares()[DST(mv)] != PieceCode::None) captures.push_back(mv);
        }
    }
    require(sorted(position.generateMoves()) == legal, "the generated moves are the legal ones");
    require(sorted(position.generateCaptures()) == captures, "the generated captures are the legal ones");
}

// Makes and takes back each generated move, so the position ends as it began.
void checkMoves(Postion& position) {
    const Cells before = position.squares();
    const Side mover = position.sdPlayer();
    bool canMove = false;
    for (const PackedMove mv : position.generateMoves()) {
        require(fromIccs(toIccs(mv)) == mv, "a move survives its notation");
        // A generated move may still be refused, for instance when it leaves the king in check. It
        // then doesn't count as a move that can be made.
        if (const std::optional<MadeMove> made = position.makeMove(mv)) {
            canMove = true;
            require(made->check == position.checked(), "a move knows whether it gives check");
            require(position.undoMakeMove().captured == before[DST(mv)], "a capture is given back");
        }
        // Stands outside the condition, so a refused move must leave the board and the side to
        // move untouched too.
        require(position.squares() == before && position.sdPlayer() == mover, "a move leaves no trace");
    }
    require(position.isMate() != canMove, "mate is having no move");
}

// Goes from the board to a map, to a FEN and back to a board.
void checkNotation(const Postion& position) {
    ChessMap90 map;
    for (int point = 1; point <= POINT_COUNT; ++point) {
        const PieceCode piece = position.squares()[square(point)];
        // The map wants a piece's id, while the board knows only its code, so the first piece of
        // the opening layout with that code stands for all of them. Nine cannons thus share one
        // id, which is enough because a FEN tells kinds apart and not single pieces.
        map.set(Square90{point}, *std::ranges::find(red_down_game90, piece, codeOf));
    }
    const Postion copy(toFen(map, position.sdPlayer() == SIDE_RED));
    require(copy.squares() == position.squares() && copy.sdPlayer() == position.sdPlayer(),
            "a position survives its FEN");
}

}  // namespace

bool run(std::string_view input) {
    Postion position(input);
    // Only the comparison with legalMove() needs the guards at home. The other two checks hold for
    // any board.
    if (guardsStayHome(position.squares())) checkGenerators(position);
    checkMoves(position);
    checkNotation(position);
    return !position.generateMoves().empty();
}

// The third board has more pieces than a game and black guards on red's side, so it passes by
// checkGenerators() and tries the rest.
std::vector<std::string> seeds() {
    return {std::string(Postion::STANDARD_FEN), "3k5/4P4/3N5/9/4c4/4C4/9/4B4/4p4/3AK3r b - - 0 1",
            "RRRRkRRRR/CCCCCCCCC/9/NNNNNNNNN/9/9/ppppppppp/9/aaabbbkkk/KKK w"};
}

}  // namespace xq::fuzz
