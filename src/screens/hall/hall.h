#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "core/timer.h"
#include "dialogs/setting_dialog.h"
#include "dialogs/user_display_dialog.h"
#include "screens/hall/forfeit.h"
#include "screens/menu_screen.h"
#include "ui/chioce_dialog.h"

namespace xq {

class GongGaoScroll;

/// The main menu, at the bottom of the stack of screens. It logs the player in, checks the version and
/// settles an unfinished online game. Only the games against the computer need none of that.
class Hall : public MenuScreen {
public:
    bool load() override;
    void resume() override;
    void pause() override;

    bool hasOpenedDialog() const override;
    void onDialogClosed() override;

private:
    void start_game();
    void showPlayer();
    void showName(const std::string& name);
    void onUserInfoChanged();
    void EventRespone(const CallMessage& message) override { HallEventResponse(message); }
    void HallEventResponse(const CallMessage& message);

    // The menu

    void qucik_start_action();
    void onlineGame_action();
    void singleGame_action();
    void set_action();
    void icon_action(const TouchEvent& touch);
    void enter(States screen);

    void onBack() override { back_action(); }
    void back_action();
    void exitHall();

    /// These two tell the player what is missing, or set about getting it.
    bool mayGoOnline();
    bool isConnectGameServer();

    /// The box for a new question or message, which replaces any earlier one.
    ChioceDialog& questionBox();

    // Announcements

    void showNotice();
    void setNoticeBtnVisible(bool visible);

    // The login and the version check: hall_login.cpp

    void httpRequest();
    void onWindowsIdentity();
    void onAndroidIdentity();
    void postLogin(std::string_view method);
    void onLogin(const json::json_node& reply);
    void reportLoginFailure(std::string_view message);
    void downLoadImage();

    void checkVersion();
    void onVersion(const json::json_node& reply);
    void explainGetResult(const json::json_node& data);
    void uploadVersion();
    void checkFinish();

    // The hall server

    void onConnectFailed();
    void hallRelogin();
    void toRoom();
    void giveUP();

    GongGaoScroll* m_notice = nullptr;
    Owned<ChioceDialog> m_chioce_dialog;
    Owned<ChioceDialog> m_chioce_dialog_test;  ///< for the lost connection alone
    Owned<SettingDialog> m_setting_dialog;
    Owned<UserDisplayDialog> m_userdisplay_dialog;
    Owned<Forfeit> m_forfeit;
    Timer m_loading_anim;

    bool m_update_forced = false;  ///< by the last version check that was answered
    std::string m_check_url;
    std::string m_update_type;
};

}  // namespace xq
