#include "rules/perft.h"

#include "rules/postion.h"

namespace xq {

std::uint64_t perft(Postion& position, int depth, const std::stop_token& stop) {
    if (depth <= 0) return 1;
    if (stop.stop_requested()) return 0;

    std::uint64_t sequences = 0;
    for (const PackedMove mv : position.generateMoves()) {
        if (!position.makeMove(mv)) continue;
        sequences += perft(position, depth - 1, stop);
        position.undoMakeMove();
    }
    return sequences;
}

}  // namespace xq
