#pragma once

#include <optional>
#include <string_view>

#include "board/board_room.h"
#include "core/event_dispatcher.h"
#include "core/socket.h"
#include "core/state.h"
#include "core/timer.h"
#include "dialogs/dialog_room.h"
#include "screens/room/chat_message_anim.h"
#include "screens/room/request_buttons.h"
#include "screens/room/room_dialogs.h"
#include "screens/room/seat_panel.h"
#include "screens/room/wall_clock.h"
#include "ui/key_focus_list.h"

namespace xq {

class Board;
class RoomHomeScroll;
struct AbsenceNotice;
struct ServerNotice;

/// The game table, for games online and against the computer. Every entry builds a new one, which starts at
/// once: the game type of `UserInfo` says whether with a game against the computer or with matching.
///
/// The local player has the lower seat and the opponent the upper one. The room decides; its parts show. The
/// board, the room messages and the dialogs each reach it through an interface of their own.
class Room final : public State, public KeyFocusList, private BoardRoom, private DialogRoom {
public:
    /// The entries of the focus list.
    enum Slot : int {
        SLOT_UP_ICON = 1,
        SLOT_DOWN_ICON,
        SLOT_START,
        SLOT_CURSOR,
        SLOT_LEAVE,
        SLOT_SETTING,
        SLOT_CHAT,
        SLOT_UNDO,
        SLOT_DRAW,
        SLOT_SURRENDER,
    };

    /// Throws if another screen still holds the room socket.
    Room();

    bool load() override;
    void run() override;
    void resume() override;
    void pause() override;
    void stop() override;
    void unload() override;

    bool hasOpenedDialog() const override { return m_dialogs->hasOpenedDialog(); }
    TableStatus getStatus() const { return m_t_statuss; }
    GameType getGameType() const override { return m_gametype; }
    int getTid() const override { return m_tid; }
    TimeControl getTimeControl() const override { return m_timeControl; }
    /// There is none before `load`.
    const Board& board() const { return *m_board; }

private:
    // room.cpp
    void dispose() override;
    void create();
    void start_action() override;
    void onRoomCall(const CallMessage& message);
    const DrawingBase& boardPicture() const override;
    DrawingBase& rootView() override { return *m_scene->getRoot(); }
    bool isComputerGame() const { return m_gametype == GAME_TYPE_COMPUTER; }
    bool isOnlineTable() const { return m_gametype >= GAME_TYPE_FREE && m_gametype <= GAME_TYPE_TWENTY; }

    // room_keys.cpp
    void fillFocusList();
    void insertCursor(DrawingBase& cursor) override;
    void focusCursor() override { focusSlot(SLOT_CURSOR); }
    void focusSlot(Slot slot);
    void onKeyDown(KeyAction action) override { KeyFocusList::onKeyDown(action); }
    bool takeKey(KeyAction key) override;
    bool canFocus(int slot) const override { return isUsable(slot); }
    void onOk() override;
    void onBack() override { back_action(); }
    void onDialogClosed() override;
    void showUpUserInfoTouch(const TouchEvent& touch);
    void showDownUserInfoTouch(const TouchEvent& touch);
    void showUpUserInfo();
    void showDownUserInfo();
    void setting();

    // room_seats.cpp
    User* getUpUser() override { return m_upUser ? &*m_upUser : nullptr; }
    void downComeIn(const User& player) override;
    void upComeIn(User opponent) override;
    void userLeave(int uid) override;
    void setStartReadyVisible() override;
    void setStartVisible(bool visible);
    void setStatus(TableStatus status) override;
    void setPlayersStatus(PlayerStatus status);
    void setDieChess(const CapturedCounts& counts) override;
    void clearDiechess() override;
    void downLoadImage();
    Side ownSide() const;
    bool isToMove(const User& player) const;

    // room_clocks.cpp
    void startTimeout();
    void stopTimeout();
    void timeoutRun();
    void showClocks();
    void startHeartBeat();
    void stopHeartBeat() { m_heartBeatAnim.stop(); }
    void sentHeartBeat();

    // room_online.cpp
    Socket& getRoomSocket() override { return *m_roomSocket; }
    void setTid(int table) override { m_tid = table; }
    void setTimeControl(const TimeControl& control) override { m_timeControl = control; }
    void setGameType(GameType type) override;
    void matchRoom();
    void offerStart() override;
    void onMatchAnswer(int errorCode);
    void matchSuccess();
    void matchFail();
    void openSocket();
    void onSocketEvent(SocketEvent event, PacketId packetId);
    void onSocketRecvPacket(PacketId packetId);
    void onConnected();
    void onConnectionLost();
    void onSilentServer();
    void relogin(int errorCode);
    void loginFail(std::string_view message) override;
    void clearDialog() override { m_dialogs->clearDialog(); }
    void showTimeSetDialog() override { m_dialogs->showTimeSet(); }
    void showTimePickDialog(const TimeControl& proposal) override { m_dialogs->showTimePick(proposal); }
    void showLoadingDialog(std::string_view message) override { m_dialogs->showLoading(message); }
    void dismissLoadingDialog() override { m_dialogs->dismissLoading(); }
    void onHomePause();
    void onHomeResume();
    void serverHomeEvent(const AbsenceNotice& notice);
    void tipsEvent(const ServerNotice& notice);
    void tipsDrop(std::string_view time);

    // room_game.cpp
    void startGame() override;
    void synchroRequest();
    void synchroData(const ChessMap90& map, const LastMove& lastMove) override;
    void chessMove(const ChessMoveData& move) override;
    void EventRespone(const CallMessage& message) override;
    void onMoveAccepted(const ChessMoveData& move) override;
    void resPonseMove(const ChessMoveData& move) override;
    void resPonseUndoMove(const ChessMoveData& move) override;
    void resPonseUnLegalMove(int errorCode) override;
    void takeBackRefusedMove();
    void mineUnLegalMove(MoveRefusal refusal);
    void passTurn(bool toOpponent);
    void catchUp();
    void playMoveSound(MoveOutcome outcome, bool isDown) override;
    void gameClose(SideFlag winner, EndType endType) override;
    void showEnding(EndType endType);
    void cancelEnding();
    void showAccount();

    // room_requests.cpp
    void undo();
    void undoResponse() override;
    void agreeUndo();
    void refuseUndo();
    void draw();
    void draw_sure();
    void responseDraw() override;
    void agreeDraw();
    void refuseDraw();
    void surrender();
    void surrender_sure();

    // room_chat.cpp
    void chat_action();
    /// Lights the chat button exactly while an opponent who can read the lines is seated.
    void updateChatButton();
    void showDownChat(std::string_view message) override;
    void showUpChat(int msgType, std::string_view message) override;
    void say(const User& speaker, ChatMessageAnim::Speaker bubble, std::string_view message);
    void notify(std::string_view message) { m_bubbles->play(ChatMessageAnim::SYSTEM, message); }

    // room_computer.cpp
    void console_game();
    void console_start();
    void turnStatus(bool isDown) override;
    void console_gameover(SideFlag winner, EndType endType) override;

    // room_leaving.cpp
    void back_action();
    void onLineBack();
    void toOnline() override;
    void exitRoom() override;

    // What shows
    Owned<Scene> m_scene;
    SeatPanel m_up_view{*m_scene, "up"};
    SeatPanel m_down_view{*m_scene, "down"};
    Button& m_down_user_start_btn = m_scene->get<Button>("down_user_start_btn");
    Button& m_room_menu_chat_btn = m_scene->get<Button>("room_menu_chat");
    RequestButtons m_requests{*m_scene};
    Owned<WallClock> m_wallClock = own<WallClock>(m_scene->get<Text>("room_time"));
    Owned<ChatMessageAnim> m_bubbles = own<ChatMessageAnim>(rootView());
    RoomHomeScroll& m_awayPanel;
    Owned<RoomDialogs> m_dialogs;
    Board* m_board = nullptr;  ///< the scene owns it

    // The table
    User& m_downUser;
    std::optional<User> m_upUser;  ///< stays when the opponent leaves, for the account
    int m_tid = 0;
    TableStatus m_t_statuss = STATUS_TABLE_EMPTY;
    GameType m_gametype = GAME_TYPE_UNKNOW;
    TimeControl m_timeControl;
    Timer m_timeoutAnim;
    SideFlag m_game_over_flag = FLAG_NONE;
    bool m_showAccount = false;  ///< a game has ended, and its account is yet to show
    /// The board's history goes back to the start of the game; after a rebuild only the server knows it.
    bool m_wholeHistory = false;
    /// Where the pointer stood when the player asked to leave, for the case that the player stays.
    std::optional<int> m_slotBeforeLeaving;

    // The connection
    Owned<Socket> makeRoomSocket();
    Owned<Socket> m_roomSocket = makeRoomSocket();
    Timer m_heartBeatAnim;
    int m_tips = 0;             ///< tries to reconnect since the last connection
    int m_unansweredBeats = 0;  ///< heartbeats sent since the server last sent anything

    Registration m_keys{Event::KeyDown, {this, &Room::onKeyDown}};
    Registration m_calls{Event::Call, {this, &Room::onRoomCall}};
    Registration m_boardCalls;
    Registration m_homeResume{Event::Resume, {this, &Room::onHomeResume}};
    Registration m_homePause{Event::Pause, {this, &Room::onHomePause}};
};

}  // namespace xq
