/*
 * Carries the game screen through its life and sorts the calls that reach it. `load` builds the
 * board and seats the local player, `resume` turns the listeners on and begins play or matching
 * through `start_action`, and `pause`, `stop` and `unload` take this down in steps. Between
 * `resume` and `pause`, `onRoomCall` turns named messages into turns, game ends, dialogs or
 * bubbles. `m_board` is null until `create` has run, so nothing that uses the board may come
 * before `load`.
 */
#include "screens/room/room.h"

#include "base/host_names.h"
#include "board/board.h"
#include "board/effects.h"
#include "core/sound.h"
#include "core/sound_manager.h"
#include "online/room/game_messages.h"
#include "online/room/request_messages.h"
#include "online/room/seating_messages.h"
#include "online/user_info.h"
#include "screens/room/room_farewell.h"
#include "screens/room/room_home_scroll.h"
#include "screens/room/room_view.h"

namespace xq {
namespace {

/// What a message of that name carries; null for any other message.
template <class Datum>
const Datum* datumOf(const CallMessage& message, std::string_view name) {
    return message.name == name ? message.as<Datum>() : nullptr;
}

}  // namespace

// `m_scene` has to stay the first member, since the seat panels, buttons and dialogs are
// initialized from it. The board callback reads `m_board` only when a message arrives, because
// there is no board yet at this point.
Room::Room()
    : m_scene(own<Scene>(room_view())),
      m_awayPanel(rootView().emplaceChild<RoomHomeScroll>()),
      m_dialogs(own<RoomDialogs>(static_cast<DialogRoom&>(*this), *m_scene,
                                 Callback<void()>{this, &Room::onDialogClosed})),
      m_downUser(UserInfo::getInstance()),
      m_boardCalls(Board::EVENT,
                   {this, [this](const CallMessage& message) { m_board->BoardEventRespone(message); }}) {
    setCurrentIndex(SLOT_DOWN_ICON);
}

bool Room::load() {
    State::load();
    create();
    m_wallClock->startTime();
    m_roomSocket->setOnEvent({this, &Room::onSocketEvent});
    downComeIn(m_downUser);
    return true;
}

void Room::create() {
    // The board puts its cursor among the entries that are there already.
    fillFocusList();
    m_board =
        &m_scene->get("board").emplaceChild<Board>(boardPicture().getSize(), static_cast<BoardRoom&>(*this));
    m_down_user_start_btn.setLevel(BUTTON_VISIBLE_LEVEL);
    setStartVisible(true);
    updateChatButton();
}

void Room::run() {
    State::run();
    rootView().setVisible(true);
}

void Room::resume() {
    State::resume();
    // The listeners go on before `start_action`, so that the room already hears whatever its
    // requests bring about. `pause` turns off the same five; a registration added to one list
    // belongs in the other too.
    for (Registration* listener : {&m_keys, &m_calls, &m_boardCalls, &m_homeResume, &m_homePause})
        listener->on();
    start_action();
    SoundManager::getInstance().playChessBack();
}

void Room::pause() {
    State::pause();
    for (Registration* listener : {&m_keys, &m_calls, &m_boardCalls, &m_homeResume, &m_homePause})
        listener->off();

    // Neither can wait for `stop`. By then the screen below has resumed: it has looked for a saved game to
    // offer, and it has the focus pointer, which a closing dialog would take from it.
    if (isComputerGame()) m_board->console_save();
    m_dialogs->dismissAll();

    Sound::stopMusic(true);
    SoundManager::getInstance().play_effect(SoundManager::AUDIO_PAGE_CHANGE);
}

void Room::stop() {
    State::stop();
    rootView().setVisible(false);
}

void Room::unload() {
    State::unload();
    AnimCheck::deleteAll();
    AnimKill::deleteAll();
    AnimTimeout::deleteAll();
    AnimJam::deleteAll();
    AnimCapture::deleteAll();
    m_bubbles->deleteAll();
    m_awayPanel.deleteAll();
    m_wallClock->stopTime();
}

void Room::dispose() {
    // The pointer is null once the socket has been moved out of the room, as `RoomFarewell::hear`
    // takes ownership of the one it is given.
    if (m_roomSocket) m_roomSocket->close();
}

// Runs as the initializer of `m_roomSocket`, during construction. A farewell still holding the
// last room's socket would make the new one fail, so it has to end first.
Owned<Socket> Room::makeRoomSocket() {
    // There is one room socket at a time.
    RoomFarewell::end();
    return own<Socket>(Socket::ROOM);
}

const DrawingBase& Room::boardPicture() const {
    return m_scene->get("board_bg");
}

void Room::start_action() {
    cancelEnding();
    m_down_user_start_btn.setVisible(false);
    // The board is empty until the game begins, which puts the pointer there.
    focusSlot(SLOT_LEAVE);
    m_board->dismissChess();

    // The choice goes by the type in `UserInfo`, not by `m_gametype`, which is still
    // `GAME_TYPE_UNKNOW` in a new room until one of these paths sets it.
    if (UserInfo::getInstance().getGameType() == GAME_TYPE_COMPUTER) {
        console_game();
    } else if (m_downUser.getStatus() > STATUS_PLAYER_LOGIN) {
        processer<RoomStartProc>().doRequest(*this);
    } else {
        matchRoom();
    }
}

void Room::onRoomCall(const CallMessage& message) {
    if (const auto* taken = datumOf<MoveTakenBack>(message, Board::UNDO_MOVE)) {
        passTurn(taken->opponentToMove);
    } else if (const auto* refusal = datumOf<MoveRefusal>(message, Board::UNLEGALMOVE)) {
        mineUnLegalMove(*refusal);
    } else if (message.name == Board::AIUNLEGALMOVE) {
        // An illegal move by the computer loses it the game: the winner passed is the player's own
        // flag. `console_gameover` therefore also unlocks the next level, say level 3 after a game
        // at level 2, if there is one and it is still locked.
        console_gameover(m_downUser.getFlag(), ENDTYPE_UNLEGAL);
    } else if (message.name == Board::SAVE_FAILED) {
        // A bubble, not a box, because the game goes on and needs no answer from the player.
        notify("亲，棋局无法保存，离开后将不能继续本局哦！");
    } else if (message.name == Board::SAVED_GAME_LOST) {
        m_dialogs->tell("保存的棋局已损坏，\n现在开始新的一局。");
    } else if (message.name == Board::SAVED_GAME_CUT) {
        m_dialogs->tell("保存的棋局部分损坏，\n从能读出的最后一步继续。");
    } else if (const auto* matchCode = datumOf<int>(message, ONLINE_MATCH_EVENT)) {
        onMatchAnswer(*matchCode);
    } else if (const auto* reloginCode = datumOf<int>(message, ONLINE_RELOGIN_EVENT)) {
        relogin(*reloginCode);
    } else if (const auto* tip = datumOf<ServerNotice>(message, ONLINE_TIPS_EVENT)) {
        tipsEvent(*tip);
    } else if (const auto* absence = datumOf<AbsenceNotice>(message, ONLINE_HOME_EVENT)) {
        serverHomeEvent(*absence);
    } else if (const auto* reply = datumOf<Reply>(message, RoomDrawProc::DRAW_RESULT)) {
        if (*reply != Reply::Agree) m_dialogs->tell("对方不同意您的求和申请");
    } else if (message.name == RoomUndoProc::UNDO_RESULT) {
        m_dialogs->tell("对方不同意您的悔棋请求");
    } else if (message.name == kDownLoadImage) {
        downLoadImage();
    }
}

}  // namespace xq
