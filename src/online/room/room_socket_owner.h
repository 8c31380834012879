#pragma once

#include <string_view>

#include "base/game_config.h"
#include "online/user.h"
#include "rules/chess_config.h"

namespace xq {

class Socket;

/// A table's time control, in seconds.
struct TimeControl {
    int gameTime = 0;
    int stepTime = 0;
    int readSeconds = 0;  ///< the time for a move once the game time is used up

    bool operator==(const TimeControl&) const = default;
};

/// The move to mark on a rebuilt board. Before the first move its points are none of the board's.
struct LastMove {
    PieceId moveChess = NOCHESS;
    Square90 moveFrom{};
    Square90 moveTo{};
};

/// Whoever has the room socket. That is all the hall needs to be to give up an unfinished game.
class RoomSocketHolder {
public:
    virtual Socket& getRoomSocket() = 0;

protected:
    ~RoomSocketHolder() = default;
};

/// The room screen, as the room messages see it. Its lower seat is always `UserInfo`. Numbers are
/// handed on as the server sent them, named values or not.
class RoomSocketOwner : public RoomSocketHolder {
public:
    // The table

    /// 0 while the player sits at none.
    virtual int getTid() const = 0;
    virtual void setTid(int table) = 0;

    virtual TimeControl getTimeControl() const = 0;
    virtual void setTimeControl(const TimeControl& control) = 0;

    virtual void setGameType(GameType type) = 0;
    virtual void setStatus(TableStatus status) = 0;

    // The seats

    /// The opponent, or null while none is seated.
    virtual User* getUpUser() = 0;
    virtual void upComeIn(User opponent) = 0;
    virtual void downComeIn(const User& player) = 0;
    virtual void setStartReadyVisible() = 0;
    virtual void userLeave(int uid) = 0;
    virtual void loginFail(std::string_view message) = 0;

    // The game

    virtual void startGame() = 0;
    /// `winner` is `FLAG_NONE` for a draw.
    virtual void gameClose(SideFlag winner, EndType endType) = 0;
    /// The server has accepted a move of the local player, which the board has shown since it was made.
    virtual void onMoveAccepted(const ChessMoveData& /*move*/) {}
    /// The opponent has moved.
    virtual void resPonseMove(const ChessMoveData& move) = 0;
    /// The server has refused the player's move.
    virtual void resPonseUnLegalMove(int errorCode) = 0;
    /// The latest move is to be taken back.
    virtual void resPonseUndoMove(const ChessMoveData& move) = 0;
    virtual void synchroData(const ChessMap90& board, const LastMove& lastMove) = 0;

    // What the opponent says and asks

    virtual void responseDraw() = 0;
    virtual void undoResponse() = 0;
    virtual void showUpChat(int type, std::string_view text) = 0;

    // Dialogs

    virtual void clearDialog() = 0;
    virtual void showTimeSetDialog() = 0;
    /// Fills the acceptance dialog with the opponent's proposal and shows it.
    virtual void showTimePickDialog(const TimeControl& proposal) = 0;
    virtual void showLoadingDialog(std::string_view message) = 0;
    virtual void dismissLoadingDialog() = 0;

protected:
    ~RoomSocketOwner() = default;
};

}  // namespace xq
