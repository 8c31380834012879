/*
 * Turns the calls that message handlers make on a room into transcript text, and answers their
 * questions from plain public fields. A test fills the fields, has a packet handled, then reads
 * the transcript for which calls came in which order, and the fields for what they carried.
 * Setters with a field store the value before noting the call, so a getter used later in the same
 * message sees the new value.
 */
#pragma once

#include <optional>
#include <string>

#include <fmt/core.h>

#include "online/online_test.h"
#include "online/room/room_socket_owner.h"
#include "online/user_info.h"

namespace xq::test {

/// A room that writes down what it is told.
class RecordingRoom final : public RoomSocketOwner {
public:
    // Keeps references to both, so the socket and the transcript must outlive the room.
    RecordingRoom(Socket& socket, Transcript& transcript) : m_socket(socket), m_heard(transcript) {}

    int tid = 0;
    TimeControl time;
    std::optional<User> opponent;
    ChessMap90 board;
    SideFlag sideAtLastStatus = FLAG_NONE;

    Socket& getRoomSocket() override { return m_socket; }
    int getTid() const override { return tid; }
    TimeControl getTimeControl() const override { return time; }
    // Points into the optional, or is null while nobody sits opposite; resetting the opponent
    // leaves earlier pointers dangling.
    User* getUpUser() override { return opponent ? &*opponent : nullptr; }

    void setTid(int table) override {
        tid = table;
        m_heard.note("tid {}", table);
    }
    void setTimeControl(const TimeControl& control) override {
        time = control;
        m_heard.note("time {}", text(control));
    }
    void setStatus(TableStatus status) override {
        // Samples the player's side at the moment of the call, so that a test can tell whether the
        // side was set before the status.
        sideAtLastStatus = UserInfo::getInstance().getFlag();
        m_heard.note("status {}", toInt(status));
    }
    void upComeIn(User user) override {
        opponent = user;
        m_heard.note("upComeIn {}", user.getUid());
    }
    void synchroData(const ChessMap90& map, const LastMove& last) override {
        // Just the last move goes into the transcript; the board is kept whole, to be compared by
        // itself.
        board = map;
        m_heard.note("synchroData {}", text(last));
    }

    void setGameType(GameType type) override { m_heard.note("gameType {}", toInt(type)); }
    void downComeIn(const User& user) override { m_heard.note("downComeIn {}", user.getUid()); }
    void setStartReadyVisible() override { m_heard.note("marks"); }
    void userLeave(int uid) override { m_heard.note("userLeave {}", uid); }
    void loginFail(std::string_view message) override { m_heard.note("loginFail {}", message); }
    void startGame() override { m_heard.note("startGame"); }
    void gameClose(SideFlag winner, EndType end) override {
        m_heard.note("gameClose {} {}", toInt(winner), toInt(end));
    }
    void resPonseMove(const ChessMoveData& move) override { m_heard.note("move {}", text(move)); }
    void resPonseUnLegalMove(int code) override { m_heard.note("refused {}", code); }
    void resPonseUndoMove(const ChessMoveData& move) override {
        // The number after the x is the code of the captured piece, 0 when the move took nothing.
        m_heard.note("undo {} x{}", text(move), toInt(move.dieChess));
    }
    void responseDraw() override { m_heard.note("askDraw"); }
    void undoResponse() override { m_heard.note("askUndo"); }
    void showUpChat(int type, std::string_view line) override { m_heard.note("chat {} '{}'", type, line); }
    void clearDialog() override { m_heard.note("clearDialog"); }
    void showTimeSetDialog() override { m_heard.note("timeSet"); }
    void showTimePickDialog(const TimeControl& proposal) override {
        m_heard.note("timePick {}", text(proposal));
    }
    void showLoadingDialog(std::string_view message) override { m_heard.note("wait {}", message); }
    void dismissLoadingDialog() override { m_heard.note("endWait"); }

private:
    static std::string text(const TimeControl& control) {
        return fmt::format("{}/{}/{}", control.gameTime, control.stepTime, control.readSeconds);
    }

    // Serves both LastMove and ChessMoveData, as it needs no more than these three members. Piece
    // 110 going from 20 to 23 reads "110 20-23".
    template <class Move>
    static std::string text(const Move& move) {
        return fmt::format("{} {}-{}", toInt(move.moveChess), toInt(move.moveFrom), toInt(move.moveTo));
    }

    Socket& m_socket;
    Transcript& m_heard;
};

}  // namespace xq::test
