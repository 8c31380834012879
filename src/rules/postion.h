#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/cells.h"
#include "rules/move_list.h"
#include "rules/piece.h"
#include "rules/square.h"

namespace xq {

struct MadeMove {
    PieceCode captured;
    bool check;  ///< whether the move gives check
};

struct UndoneMove {
    PackedMove move;
    PieceCode captured;
};

/// A position with the moves that led to it: the one implementation of the rules, shared by the board,
/// the computer opponent and the server's referee. It begins empty and is set up with `fromFen`.
///
/// A move is allowed when `legalMove` accepts it, `makeMove` makes it and `checkLoop` lets it stand.
class Postion {
public:
    /// The history holds one move less than this.
    static constexpr int MAX_MOVE_NUM = 1024;

    /// The standard start, then three in which red gives odds.
    static constexpr std::array<std::string_view, 4> STARTUP_FEN = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/R1BAKABNR w - - 0 1",
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/R1BAKAB1R w - - 0 1",
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/9/1C5C1/9/RN2K2NR w - - 0 1",
    };
    static constexpr std::string_view STANDARD_FEN = STARTUP_FEN[0];

    Postion() = default;
    explicit Postion(std::string_view fen) { fromFen(fen); }

    // Setting up

    /// Takes any text: what it cannot read is skipped. Starts a fresh history.
    void fromFen(std::string_view fen);

    /// Empties the cells and gives red the move. The history is not touched.
    void clearBoard();

    /// Both ignore a square that is not on the board.
    void addPiece(Square256 sq, PieceCode piece);
    void delPiece(Square256 sq);

    /// Passes the turn, leaving no trace in the history.
    void changeSide() { m_sdPlayer = opposite(m_sdPlayer); }

    /// Starts a fresh history on the present cells.
    void setIrrev();

    // Reading

    const Cells& squares() const { return m_squares; }
    Side sdPlayer() const { return m_sdPlayer; }

    /// The number of the next move: 1 after a set-up.
    int moveNum() const { return m_moveNum; }
    /// Whether the history has no room for another move, which ends the game drawn.
    bool isFull() const { return m_moveNum == MAX_MOVE_NUM; }

    /// The history by move number, from 1 to `moveNum() - 1`. `chkList(0)` is about the set-up.
    PackedMove mvList(int number) const { return m_mvList[number]; }
    PieceCode pcList(int number) const { return m_pcList[number]; }
    bool chkList(int number) const { return m_chkList[number]; }

    /// The moves made since the set-up, in the order played.
    std::span<const PackedMove> moves() const;

    /// The same in ICCS, each after a blank: " h2e2 h9g7".
    std::string toMoves() const;

    // The pieces' rules, which leave the king's safety to `makeMove`

    /// Takes any number, also one that names no points of the board.
    bool legalMove(PackedMove mv) const;

    /// `legalMove` for the side that has just moved.
    bool canMove(PackedMove mv) const;

    MoveList generateMoves() const;

    /// The captures among them, in no particular order.
    MoveList generateCaptures() const;

    /// The moves of the piece on `sq`; none unless it belongs to the side to move.
    MoveList generateChessMoves(Square256 sq) const;

    /// Whether the side to move is in check, which includes facing the other king.
    bool checked() const;

    /// Whether the side to move has no move: checkmate or stalemate. A full history is neither, though no
    /// move can follow it. Changes nothing.
    bool isMate();

    // Moving

    /// `mv` must keep the pieces' rules. It is refused, and nothing changes, if it leaves the mover in
    /// check or the history is full.
    std::optional<MadeMove> makeMove(PackedMove mv) {
        if (!recordMove(mv)) return std::nullopt;
        return MadeMove{pcList(m_moveNum - 1), chkList(m_moveNum - 1)};
    }

    /// There must be a move to take back.
    UndoneMove undoMakeMove();

    /// For right after `makeMove`: if that move went on with a long chase or check, takes it back and
    /// returns true.
    bool checkLoop();

private:
    bool recordMove(PackedMove mv);
    PieceCode movePiece(PackedMove mv);
    void undoMovePiece(PackedMove mv, PieceCode captured);
    std::string_view readPlacement(std::string_view fen);

    Cells m_squares;
    Side m_sdPlayer = SIDE_RED;
    int m_moveNum = 0;
    std::array<PackedMove, MAX_MOVE_NUM> m_mvList{};
    std::array<PieceCode, MAX_MOVE_NUM> m_pcList{};
    std::array<bool, MAX_MOVE_NUM> m_chkList{};
};

}  // namespace xq
