/*
 * Runs the main menu and what the player needs before going online: login, hall connection and
 * version check. `resume` sets a short timer for `start_game`, which logs in or shows the player
 * already known. After that, control comes from the buttons and from the messages sorted in
 * `HallEventResponse`. Entries into other screens go through `enter`, which first ends a `Forfeit`
 * still at work. The pointer is shared between menu, dialogs and announcements, and
 * `onDialogClosed` settles who gets it.
 */
#include "screens/hall/hall.h"

#include "base/host_names.h"
#include "core/game_cache_data.h"
#include "core/host_call.h"
#include "core/sound_manager.h"
#include "core/system.h"
#include "online/hall/hall_socket.h"
#include "online/http/php_interface.h"
#include "online/user_info.h"
#include "screens/hall/gong_gao_scroll.h"
#include "screens/hall/hall_view.h"
#include "ui/effects.h"
#include "ui/text.h"

namespace xq {
namespace {

constexpr Point NOTICE_PLACE{115, 0};
constexpr std::string_view SETTINGS_LOST =
    "保存的数据已损坏，无法读取：已解锁的关卡和未下完的棋局都已丢失，声音设置也回到了默认。";

void dismissIfShowing(const Owned<ChioceDialog>& box) {
    // The boxes are made when first needed, so either may still be null.
    if (box && box->isShowing()) box->dismiss();
}

}  // namespace

bool Hall::load() {
    State::load();
    build(hall_view());
    m_notice = &rootView().emplaceChild<GongGaoScroll>();
    // One handler serves both moments. It looks at the state of the scroll to tell whether the
    // pointer goes to the tag or back to the menu.
    m_notice->setDialogCloseListener({this, &Hall::onDialogClosed});
    m_notice->setUnrolledListener({this, &Hall::onDialogClosed});

    DrawingBase& icon = get("hall_user_icon");
    icon.setEventTouch({this, &Hall::icon_action});

    addButton("hall_notice_btn", {this, &Hall::showNotice});
    // The icon is no button, so it needs a touch handler and, for the OK key, an entry of its own
    // in the focus list. The empty event counts as a finished tap.
    addToTable(icon, {this, [this] { icon_action({}); }});
    addButton("hall_quick_start_btn", {this, &Hall::qucik_start_action});
    addButton("hall_online_btn", {this, &Hall::onlineGame_action});
    addButton("hall_console_btn", {this, &Hall::singleGame_action});
    addButton("hall_help_btn", {this, &Hall::help_action});
    addButton("hall_setting_btn", {this, &Hall::set_action});
    focusOn(get("hall_quick_start_btn"));
    return true;
}

void Hall::resume() {
    MenuScreen::resume();
    m_loading_anim.once(10ms, {this, &Hall::start_game});
    HostCall(kCloseStartScreen).call();
}

void Hall::pause() {
    // A start still waiting would otherwise log in or ask its question over the next screen.
    m_loading_anim.stop();
    // A panel that is still opening would go on to take the pointer and the keys from the next screen.
    if (m_notice->isFullyOpen()) {
        // An open scroll has the time to roll up, since `close` turns its keys off at once.
        m_notice->close();
    } else {
        m_notice->deleteAll();
    }
    MenuScreen::pause();
}

bool Hall::hasOpenedDialog() const {
    return m_notice->isOpened() || MenuScreen::hasOpenedDialog();
}

void Hall::onDialogClosed() {
    // A dialog above the scroll keeps the pointer, even if the scroll becomes fully open
    // underneath it.
    if (m_notice->isFullyOpen() && !topDialog()) {
        m_notice->takeFocus();
    } else {
        MenuScreen::onDialogClosed();
    }
}

void Hall::start_game() {
    if (GameCacheData::getInstance().takeLoss()) {
        // The login waits, because its messages would take the box. A run begins with none.
        questionBox().show(ChioceDialog::MODE_OK, SETTINGS_LOST, {this, &Hall::httpRequest});
    } else if (UserInfo::getInstance().isLogin()) {
        // Coming back from another screen, the login still holds and only the display is
        // refreshed.
        showPlayer();
    } else {
        httpRequest();
    }
    SoundManager::getInstance().playGameBack();
}

void Hall::showPlayer() {
    const UserInfo& user = UserInfo::getInstance();
    showName(user.getName());
    get<Text>("hall_user_category").setText(user.getUsertype(), {.width = 0});
    onUserInfoChanged();
}

void Hall::showName(const std::string& name) {
    get<Text>("hall_user_name").setText(name);
}

void Hall::onUserInfoChanged() {
    get<Image>("hall_user_icon").setFile(UserInfo::getInstance().getIconFile());
}

void Hall::HallEventResponse(const CallMessage& message) {
    if (message.name == Kwin32Call) {
        onWindowsIdentity();
    } else if (message.name == kGuestZhLogin) {
        onAndroidIdentity();
    } else if (message.name == kDownLoadImage) {
        downLoadImage();
    } else if (message.name == HallSocket::ConnectFailed) {
        onConnectFailed();
    } else if (message.name == ONLINE_HALL_RELOGIN_EVENT) {
        hallRelogin();
    } else if (message.name == HALL_NOTICE_EVENT) {
        showNotice();
    }
}

// The menu

void Hall::qucik_start_action() {
    if (mayGoOnline()) enter(States::Room);
}

void Hall::onlineGame_action() {
    if (mayGoOnline()) enter(States::Online);
}

void Hall::singleGame_action() {
    // The computer needs no server, and so no version check, unless the server has asked for an update.
    if (m_update_forced) {
        checkVersion();
    } else {
        enter(States::Console);
    }
}

void Hall::set_action() {
    prepare(m_setting_dialog).show();
}

void Hall::icon_action(const TouchEvent& touch) {
    // As a button does, once a tap, when the finger is lifted where it went down. OK comes as such a lift.
    if (touch.action != kFingerUp || !touch.isOverPressed()) return;
    // Comes before the check, so the pointer rests on the icon even if the dialog may not open.
    focusOn(get("hall_user_icon"));
    if (!mayGoOnline()) return;

    UserDisplayDialog& dialog =
        prepare(m_userdisplay_dialog, UserDisplayDialog::RenameListener{this, &Hall::showName});
    dialog.setUserInfoChangeListener({this, &Hall::onUserInfoChanged});
    dialog.show();
}

void Hall::enter(States screen) {
    // There can be only one room socket, and a room makes its own inside the push.
    m_forfeit.reset();
    StateMachine::getInstance().pushState(screen);
}

void Hall::back_action() {
    questionBox().show(ChioceDialog::MODE_SURE, "您确定要退出游戏吗？", {this, &Hall::exitHall});
}

void Hall::exitHall() {
    HostCall(GUI_ENGINE).call("");  // ends the computer opponent
    System::exit();
}

bool Hall::mayGoOnline() {
    // The connection is checked first, and each failed check has already told the player or
    // started its remedy. A press that fails is not remembered: the player has to press again.
    if (!isConnectGameServer()) return false;
    if (UserInfo::getInstance().getCheckVersion()) return true;
    checkVersion();
    return false;
}

bool Hall::isConnectGameServer() {
    // Login comes before the socket, so a player who has not logged in is asked for that alone.
    if (!UserInfo::getInstance().isLogin()) {
        questionBox().show(ChioceDialog::MODE_SURE, "请先登录...", {this, &Hall::httpRequest});
        return false;
    }
    if (!HallSocket::isConnected()) {
        // Reconnecting starts at once, while the box only tells the player. A later press gets
        // through if the connection stands by then.
        HallSocket::open();
        questionBox().show(ChioceDialog::MODE_OK, "请先连接游戏大厅...");
        return false;
    }
    return true;
}

ChioceDialog& Hall::questionBox() {
    // Clears both boxes, so that a new question replaces an old one instead of lying over it.
    dismissIfShowing(m_chioce_dialog);
    dismissIfShowing(m_chioce_dialog_test);
    return prepare(m_chioce_dialog);
}

// Announcements

void Hall::showNotice() {
    focusOn(get("hall_notice_btn"));
    // They arrive unasked, and then unroll underneath whatever the player is busy with.
    if (Dialog* dialog = topDialog()) dialog->changeFocus();
    // The button fades in when the scroll has closed by itself. `deleteAll` does not run this
    // callback.
    m_notice->play(PHPInterface::noticeInfo(), NOTICE_PLACE, {this, [this] { setNoticeBtnVisible(true); }});
}

void Hall::setNoticeBtnVisible(bool visible) {
    DrawingBase& button = get("hall_notice_btn");
    FadeAnim::play(button, visible ? 0 : 1, visible ? 1 : 0);
    button.setVisible(visible);
}

// The hall server

void Hall::onConnectFailed() {
    dismissIfShowing(m_chioce_dialog);
    // This message has a box of its own, and the question it interrupts is dismissed first.
    prepare(m_chioce_dialog_test).show(ChioceDialog::MODE_OK, HALL_CONNECTION_LOST);
}

void Hall::hallRelogin() {
    // Continuing leads into the room. Refusing gives the game up in the background, while the
    // player stays in the hall.
    questionBox().show(ChioceDialog::MODE_SURE, "系统检测到你有未完成的棋局，是否继续?",
                       {this, &Hall::toRoom}, {this, &Hall::giveUP});
}

void Hall::toRoom() {
    enter(States::Room);
}

void Hall::giveUP() {
    // The old attempt must be gone before the new one begins. A plain assignment would build the
    // new object first, and the end of the old one would then clear the hall's pending mark behind
    // the new request.
    m_forfeit.reset();
    m_forfeit = own<Forfeit>();
}

}  // namespace xq
