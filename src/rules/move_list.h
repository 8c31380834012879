#pragma once

#include <array>

#include "rules/square.h"

namespace xq {

/// Generated moves, in the order of generation. Lives on the stack and costs nothing to create.
class MoveList {
public:
    static constexpr int MAX_MOVES_OF_PIECE = 17;

    /// Adding under a condition spares the generator a branch that no processor could predict.
    void addIf(bool wanted, PackedMove mv) {
        m_moves[m_size] = mv;
        m_size += wanted ? 1 : 0;
    }

    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const PackedMove* begin() const { return m_moves.data(); }
    const PackedMove* end() const { return m_moves.data() + m_size; }

private:
    int m_size = 0;
    std::array<PackedMove, POINT_COUNT * MAX_MOVES_OF_PIECE> m_moves;  // enough for any map
};

}  // namespace xq
