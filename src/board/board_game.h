#pragma once

#include <variant>
#include <vector>

#include "board/board_room.h"
#include "rules/chess_config.h"
#include "rules/postion.h"

namespace xq {

/// Whether a move has to pass the long-chase test.
enum class ChaseTest { Apply, Skip };

/// The game on a board, without any drawing: the rules' position, and in step with it which individual
/// piece stands on each point. It begins with no piece and not running.
class BoardGame {
public:
    /// Starts a game, with a fresh history, in which the local player has the side `model`.
    void setUp(Side model, const ChessMap90& chess_map = red_down_game90, bool redTurn = true);
    void close() { m_gameStart = false; }

    bool isRunning() const { return m_gameStart; }
    Side model() const { return m_model; }
    bool isLocalTurn() const { return m_pos.sdPlayer() == m_model; }
    bool hasMoves() const { return !m_pcList.empty(); }

    const Postion& position() const { return m_pos; }
    const ChessMap90& to_chess_map() const { return m_map; }
    std::span<const PackedMove> to_mvList() const { return m_pos.moves(); }
    /// What each move of the history captured.
    const std::vector<PieceId>& pcList() const { return m_pcList; }
    CapturedCounts capturedCounts() const;

    /// Takes any number. A refusal changes nothing.
    std::variant<MadeMove, MoveRefusal> makeMove(PackedMove mv, ChaseTest chaseTest);
    /// There must be a move to take back.
    UndoneMove undoMove();
    bool isMate() { return m_pos.isMate(); }

private:
    Postion m_pos;
    ChessMap90 m_map;
    std::vector<PieceId> m_pcList;
    Side m_model = SIDE_RED;
    bool m_gameStart = false;
};

}  // namespace xq
