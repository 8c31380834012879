/*
 * Keeps two views of one game in step: a position that knows the rules, and a board of piece ids.
 * A move passes the cheap checks first, then the position, and only then reaches board and
 * history, from which it can be undone.
 */
#include "server/referee.h"

namespace xq::server {

Verdict Referee::play(Side mover, ChessMoveData move) {
    if (mover != toMove()) return Verdict::OutOfTurn;
    const std::optional<PackedMove> mv = data2mv(move);
    if (!mv) return Verdict::AgainstRules;

    const Square90 from = To90(SRC(*mv));
    const Square90 to = To90(DST(*mv));
    if (m_board[from] != move.moveChess) return Verdict::OutOfStep;
    if (belongsTo(codeOf(m_board[to]), mover)) return Verdict::OwnPiece;
    if (!m_position.legalMove(*mv)) return Verdict::AgainstRules;
    const std::optional<MadeMove> made = m_position.makeMove(*mv);
    if (!made) return Verdict::SelfCheck;
    if (m_position.checkLoop()) return mover == SIDE_RED ? Verdict::RedChases : Verdict::BlackChases;

    // Overwrites whatever the caller sent, and must precede the two writes below, which erase the
    // captured piece; `takeBack` restores it from here.
    move.dieChess = m_board[to];
    m_board.set(to, move.moveChess);
    m_board.set(from, NOCHESS);
    m_history.push_back(move);
    return judgePosition(made->check);
}

Verdict Referee::judgePosition(bool check) {
    if (m_position.moveNum() == Postion::MAX_MOVE_NUM) {
        // No board can hold another move, and that is neither player's fault.
        m_outcome = {FLAG_NONE, ENDTYPE_DRAW};
    } else if (m_position.isMate()) {
        // The turn has already passed, so the side to move is the one that is stuck.
        m_outcome = {flagOf(opposite(toMove())), check ? ENDTYPE_KILL : ENDTYPE_JAM};
        return m_outcome->winner == FLAG_RED ? Verdict::RedWins : Verdict::BlackWins;
    }
    // A draw gets no verdict of its own; only `outcome()` tells of it.
    return check ? Verdict::Check : Verdict::Made;
}

ChessMoveData Referee::takeBack() {
    const ChessMoveData move = m_history.back();
    m_history.pop_back();
    const PackedMove mv = m_position.undoMakeMove().move;
    m_board.set(To90(SRC(mv)), move.moveChess);
    m_board.set(To90(DST(mv)), move.dieChess);
    return move;
}

}  // namespace xq::server
