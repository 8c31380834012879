#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "board/board.h"
#include "support/test_app.h"

namespace xq::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// Points are written as in ICCS: "h2".
Square90 pointAt(std::string_view name);
MovePath pathOf(std::string_view move);
ChessMoveData recordOf(std::string_view move);

struct Placed {
    PieceId id;
    std::string_view point;
};
ChessMap90 mapOf(std::initializer_list<Placed> pieces);

/// The least of a room: it drives its board as the real one does, and notes what it is told.
class TestRoom final : public Object, public BoardRoom {
public:
    explicit TestRoom(GameType type);

    Board& board() { return *m_board; }
    DrawingBase& rootView() override { return *m_root; }
    /// What the board has said since the last call, such as "sound 4 down".
    std::vector<std::string> takeNews() { return std::exchange(m_news, {}); }

    CapturedCounts captured;

private:
    const DrawingBase& boardPicture() const override { return *m_picture; }
    GameType getGameType() const override { return m_type; }
    void insertCursor(DrawingBase& cursor) override { m_cursor = &cursor; }
    void focusCursor() override { m_cursor->setFocus(true); }
    void onKeyDown(KeyAction action) override { m_news.emplace_back(action); }
    void EventRespone(const CallMessage& message) override;
    void setDieChess(const CapturedCounts& counts) override { captured = counts; }
    void clearDiechess() override { captured.clear(); }
    void playMoveSound(MoveOutcome outcome, bool isDown) override;
    void turnStatus(bool isDown) override;
    void chessMove(const ChessMoveData& move) override;
    void console_gameover(SideFlag winner, EndType endType) override;

    GameType m_type;
    Owned<DrawingEmpty> m_root = own<DrawingEmpty>();
    DrawingBase* m_picture = nullptr;
    DrawingBase* m_cursor = nullptr;
    Board* m_board = nullptr;
    std::vector<std::string> m_news;
    Registration m_keys{Event::KeyDown, {this, [this](KeyAction action) { m_board->onKeyDown(action); }}};
};

class BoardFixture : public EngineTest {
protected:
    explicit BoardFixture(GameType type, const AppOptions& options = {});

    Board& board() { return room->board(); }
    const BoardView& view() { return board().view(); }
    std::vector<std::string> news() { return room->takeNews(); }
    std::string history() { return board().position().toMoves(); }
    Point screenPos(std::string_view point) { return board().screenPosOf(pointAt(point)); }

    /// Leaves the room and enters a new one.
    void reenter();
    /// Taps both points of a move.
    void play(std::string_view move);
    void serverPlays(std::string_view move);

    /// The middle of a piece as it is painted now.
    Point paintedAt(PieceId id);
    int timesShown(std::string_view file);
    /// Whether the sprites, the painted faces and the room's captured pieces all match the rules' position.
    testing::AssertionResult inStep();

    Owned<TestRoom> room;
};

}  // namespace xq::test
