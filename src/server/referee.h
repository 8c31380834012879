#pragma once

#include <optional>
#include <vector>

#include "rules/chess_config.h"
#include "rules/postion.h"

namespace xq::server {

/// The code in the answer to a move. The negative ones refuse it.
enum class Verdict : int {
    Made = 0,
    RedWins = 1,
    BlackWins = 2,
    Check = 9,
    AgainstRules = -1,
    OwnPiece = -2,
    NoTable = -3,
    OutOfTurn = -5,
    OutOfStep = -6,  ///< the named piece does not stand there
    SelfCheck = -9,
    RedChases = -11,
    BlackChases = -12,
};

constexpr bool isRefusal(Verdict verdict) {
    return toInt(verdict) < 0;
}

struct Outcome {
    SideFlag winner;
    EndType endType;
};

/// The board of one game, in the piece ids and points that the messages use.
class Referee {
public:
    /// Takes any numbers. A refused move changes nothing.
    Verdict play(Side mover, ChessMoveData move);

    /// There must be a move to take back.
    ChessMoveData takeBack();

    Side toMove() const { return m_position.sdPlayer(); }
    const ChessMap90& board() const { return m_board; }
    int movesMade() const { return static_cast<int>(m_history.size()); }

    /// All zeros before the first move.
    ChessMoveData lastMove() const { return m_history.empty() ? ChessMoveData{} : m_history.back(); }

    /// Set once a move has ended the game.
    const std::optional<Outcome>& outcome() const { return m_outcome; }

private:
    Verdict judgePosition(bool check);

    Postion m_position{Postion::STANDARD_FEN};
    ChessMap90 m_board = red_down_game90;
    std::vector<ChessMoveData> m_history;
    std::optional<Outcome> m_outcome;
};

}  // namespace xq::server
