#pragma once

#include <map>
#include <string_view>

#include "base/game_config.h"
#include "core/event.h"
#include "rules/chess_config.h"

// What the board tells the screen it stands on: by calls, and by messages on `Event::Call`.
namespace xq {

class DrawingBase;

/// How many pieces of each of the fourteen codes are off the board.
using CapturedCounts = std::map<PieceCode, int>;

/// The board's view of the room, which outlives it.
class BoardRoom {
public:
    /// The picture that the board lies on.
    virtual const DrawingBase& boardPicture() const = 0;
    /// Where the capture effect plays.
    virtual DrawingBase& rootView() = 0;
    virtual GameType getGameType() const = 0;

    /// Called once, while the board is made: the cursor becomes entry 4 of the focus list.
    virtual void insertCursor(DrawingBase& cursor) = 0;
    /// Makes the cursor the focused entry, so that the pointer stands over its cell.
    virtual void focusCursor() = 0;
    /// An arrow that would take the cursor off the board.
    virtual void onKeyDown(KeyAction action) = 0;
    /// Hears every call message for as long as the board lives.
    virtual void EventRespone(const CallMessage& message) = 0;

    virtual void setDieChess(const CapturedCounts& counts) = 0;
    virtual void clearDiechess() = 0;

    /// After every accepted move; `isDown` says that the local player made it.
    virtual void playMoveSound(MoveOutcome outcome, bool isDown) = 0;
    /// After a saved game was restored; `isDown` says that the local player moved last.
    virtual void turnStatus(bool isDown) = 0;
    /// The local player's move, once it is on the board.
    virtual void chessMove(const ChessMoveData& move) = 0;
    /// The board has seen the game end. It says so online too, where only the server's word counts.
    virtual void console_gameover(SideFlag winner, EndType endType) = 0;

protected:
    ~BoardRoom() = default;
};

/// Why a move was refused, in the numbers that the game server uses too.
enum class MoveRefusal : int {
    AgainstRules = -1,
    LeavesKingInCheck = -9,  ///< or the history is full
    LongChase = -11,
};

struct MoveTakenBack {
    bool opponentToMove = false;
};

/// The names of the board's call messages, known as `Board::UNDO_MOVE` and so on.
struct BoardMessages {
    /// After every accepted move.
    static constexpr std::string_view CHESS_MOVE = "board.chess_move";
    /// Carries a `MoveTakenBack`.
    static constexpr std::string_view UNDO_MOVE = "board.undo_move";
    /// Carries a `MoveRefusal`.
    static constexpr std::string_view UNLEGALMOVE = "Board.UNLEGALMOVE";
    /// The refused move was the computer's.
    static constexpr std::string_view AIUNLEGALMOVE = "Board.AIUNLEGALMOVE";
    /// Saving the game against the computer has begun to fail.
    static constexpr std::string_view SAVE_FAILED = "board.save_failed";
    /// The saved game could not be replayed, and a new one has begun in its place.
    static constexpr std::string_view SAVED_GAME_LOST = "board.saved_game_lost";
    /// Some of the saved moves could not be replayed, and the game goes on without them.
    static constexpr std::string_view SAVED_GAME_CUT = "board.saved_game_cut";
};

}  // namespace xq
