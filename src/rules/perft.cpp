/*
 * Counts move sequences depth first on one shared position: a move that `makeMove` refuses is
 * skipped, an accepted one is taken back after its subtree.
 */
#include "rules/perft.h"

#include "rules/postion.h"

namespace xq {

std::uint64_t perft(Postion& position, int depth) {
    if (depth <= 0) return 1;

    std::uint64_t sequences = 0;
    for (const PackedMove mv : position.generateMoves()) {
        if (!position.makeMove(mv)) continue;
        sequences += perft(position, depth - 1);
        position.undoMakeMove();
    }
    return sequences;
}

}  // namespace xq
