#pragma once

#include "board/board.h"

namespace xq::fuzz {

/// The sprites must show the rules' position, whatever the board was told.
void checkSprites(const Board& board);

/// A board with the least of a room around it.
class BoardStage : public Object, public BoardRoom {
public:
    explicit BoardStage(GameType type);

    Board& board() { return *m_board; }

    /// `checkSprites`, and the same for the captured pieces.
    void checkBoard() const;

private:
    const DrawingBase& boardPicture() const override { return *m_picture; }
    DrawingBase& rootView() override { return *m_root; }
    GameType getGameType() const override { return m_type; }
    void insertCursor(DrawingBase&) override {}
    void focusCursor() override {}
    void onKeyDown(KeyAction) override {}
    void EventRespone(const CallMessage&) override {}
    void setDieChess(const CapturedCounts& counts) override { m_captured = counts; }
    void clearDiechess() override { m_captured.clear(); }
    void playMoveSound(MoveOutcome, bool) override {}
    void turnStatus(bool) override {}
    void chessMove(const ChessMoveData&) override {}
    void console_gameover(SideFlag, EndType) override;

    GameType m_type;
    CapturedCounts m_captured;
    Owned<DrawingEmpty> m_root = own<DrawingEmpty>();
    DrawingBase* m_picture;
    Board* m_board;
};

}  // namespace xq::fuzz
