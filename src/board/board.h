#pragma once

#include "board/board_game.h"
#include "board/board_input.h"
#include "board/board_room.h"
#include "board/board_view.h"
#include "board/computer_link.h"
#include "board/move_flow.h"
#include "core/drawing.h"
#include "core/event_dispatcher.h"

namespace xq {

/// The playing surface of the room, laid over its board picture: the one place where the room, the rules,
/// the sprites and the computer opponent meet. It takes its own touches, and hears the opponent's lines
/// itself (see `EngineChannel`); the room hands it keys and what the server says.
class Board : public DrawingEmpty, public BoardMessages {
public:
    /// A board's mode is the side of the local player, which is drawn at the bottom.
    static constexpr Side MODE_RED = SIDE_RED;
    static constexpr Side MODE_BLACK = SIDE_BLACK;
    static constexpr Side ENGINE_SIDE(Side model) { return opposite(model); }

    /// The event for which the room registers `BoardEventRespone`.
    static constexpr EventId<const CallMessage&> EVENT{"board"};

    /// Belongs under the parent of the room's board picture.
    Board(Size size, BoardRoom& room);

    // The course of a game. Each of these withdraws what the computer is about to play.

    /// Starts a new game and shows the cursor.
    void newgame(Side model);
    /// The same against the computer, but it goes on with the saved game, in that game's mode and at its
    /// level, if there is one that can be played on.
    void resumegame(Side model);
    /// Goes on from the server's board, with no history.
    void synchroBoard(const ChessMap90& chess_map, Side model, bool redTurn);
    /// Takes no more input. The pieces stay.
    void gameClose();
    /// Empties the board.
    void dismissChess();
    /// Takes back the last move, if there is one.
    void undoMove();

    /// Marks a move, if a game runs and the board has both points.
    void setMovePath(Square90 from, Square90 to) { m_flow.setMovePath({from, to}); }
    void hiddenMovePath() { m_view.movePath.hide(); }
    /// The same for a suggested move, game or no game.
    void setHintMovePath(Square90 from, Square90 to) { m_view.hintPath.show({from, to}); }
    void hiddenHintPath() { m_view.hintPath.hide(); }

    // Keys

    /// The room shows, hides and focuses it.
    DrawingBase& cursor() const { return m_view.cursor.drawing(); }
    void onKeyDown(KeyAction action) { m_input.onKeyDown(action); }
    bool isInTop() const { return m_view.cursor.cell().row == 0; }
    bool isInBottom() const { return m_view.cursor.cell().row == RANK_COUNT - 1; }
    bool isInLeft() const { return m_view.cursor.cell().column == 0; }
    bool isInRight() const { return m_view.cursor.cell().column == FILE_COUNT - 1; }

    // Online. False means that nothing changed: the board is out of step with the server.

    [[nodiscard]] bool severMove(const ChessMoveData& data);
    /// Takes back the board's own last move; the record is not read.
    [[nodiscard]] bool severUndoMove(const ChessMoveData& data);
    /// Plays the `ChessMoveData` of a message named `xq::CHESS_MOVE`.
    void BoardEventRespone(const CallMessage& message);

    // Against the computer

    /// The computer's level. It hides the setter of the drawing level.
    void setLevel(int level) { m_link.setLevel(level); }
    /// Asks the computer for its move, whatever the argument.
    void response(EngineState /*engine_status*/ = ENGINE_MOVE) { m_link.response(); }
    void stopThink() { m_link.stopThink(); }
    /// Takes back the player's last move, and the computer's answer to it.
    void consoleUndoMove();
    /// The computer accepts every offer.
    void drawRequest() { drawResponse(true); }
    void drawResponse(bool agree);
    /// Saves a running game in which a move has been made.
    void console_save();

    // Looking on

    bool isRunning() const { return m_game.isRunning(); }
    const Postion& position() const { return m_game.position(); }
    const BoardGame& game() const { return m_game; }
    /// What is drawn: `view().shownPieces()`, `view().pick.point()`, `view().movePath.shown()`...
    const BoardView& view() const { return m_view; }
    const BoardInput& input() const { return m_input; }
    const ComputerLink& link() const { return m_link; }
    /// The middle of a point on the screen.
    Point screenPosOf(Square90 point) const;

private:
    void onTouch(const TouchEvent& touch);
    void onCall(const CallMessage& message);
    bool console_synchrodata();
    void keepSaved();
    void ready();
    void setDieChess();
    bool takeBack();
    bool playRecord(const ChessMoveData& data, ChaseTest chaseTest);
    void askIfComputerToMove();

    BoardRoom& m_room;
    BoardGame m_game;
    BoardView m_view;
    MoveFlow m_flow{m_game, m_view, m_room};
    BoardInput m_input{m_game, m_view, m_flow, m_room};
    ComputerLink m_link{m_game, m_flow, m_room};
    Registration m_roomCalls;
    /// Whether the last save of the game reached the disk.
    bool m_saved = true;
};

}  // namespace xq
