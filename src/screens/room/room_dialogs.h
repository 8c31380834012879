#pragma once

#include <optional>
#include <string_view>

#include "dialogs/dialog_room.h"
#include "ui/chioce_dialog.h"

namespace xq {

class AccountDialog;
class ChatDialog;
class ConsoleOnlineDialog;
class LoadingDialog;
class MatchDialog;
class SettingDialog;
class TimePickDialog;
class TimeSetDialog;
class UserInfoDialog;

/// The dialogs of one room, and the rules for which gives way to which. Each is made when it is first needed,
/// and all end with this.
class RoomDialogs : public Object {
public:
    using Action = Callback<void()>;

    /// `onClosed` hears of the closing of any dialog but the waiting box.
    RoomDialogs(DialogRoom& room, const Scene& scene, Action onClosed);
    ~RoomDialogs() override;

    /// Whether one of them has the keys. The waiting box takes none.
    bool hasOpenedDialog() const;

    // The message box, in which each message replaces the last

    void tell(std::string_view message, Action onOk = {});
    /// `remedy` runs on OK, and also if another message comes first: the game cannot go on without it.
    void tellAndMend(std::string_view message, Action remedy);
    void askToConfirm(std::string_view question, Action onSure,
                      ChioceDialog::Back back = ChioceDialog::Back::Ignored);
    void askToAgree(std::string_view question, Action onAgree, Action onRefuse);
    void askToReconnect(Action onSure, Action onCancel);

    // The others

    void showUpCard(const User* opponent);
    void showDownCard(const User& player);
    void showSettings();
    void showChat();
    void addChatLog(std::string_view name, std::string_view message);
    /// The leave menu of a game against the computer.
    void onConsoleBack();
    void showAccount(SideFlag winner);

    void showMatch(std::optional<int> seconds);
    bool isMatching() const;
    void dismissMatch();

    void showTimeSet();
    void showTimePick(const TimeControl& proposal);
    void showLoading(std::string_view message);
    void dismissLoading();

    // Sweeps

    /// What a wish to leave does first: it closes what may be closed. True if nothing stood in its way.
    bool dissmissDialogs();
    /// Before the time control is set.
    void clearDialog();
    /// Closes what belongs to the time between two games.
    void makeWayForGame();
    /// When a game ends or a player leaves.
    void game_close_dismiss_dialogs();
    void dismissAll();

private:
    template <class Kind, class... Args>
    Kind& use(Owned<Kind>& dialog, Args&&... args);

    void showBox(ChioceDialog::Mode mode, std::string_view message, Action positive, Action negative,
                 ChioceDialog::Back back = ChioceDialog::Back::Ignored);
    void chioce_cancel() { m_chioce_dialog.reset(); }
    void runRemedy();
    void dismissPlayersDialogs();

    DialogRoom& m_room;
    const Scene& m_scene;
    Action m_onClosed;
    Action m_remedy;  ///< of the message that the box shows

    Owned<ChioceDialog> m_chioce_dialog;
    Owned<ChioceDialog> m_chioce_dialog_test;  ///< the question after a lost connection
    Owned<UserInfoDialog> m_up_user_info_dialog;
    Owned<UserInfoDialog> m_down_user_info_dialog;
    Owned<SettingDialog> m_setting_dialog;
    Owned<ChatDialog> m_chat_dialog;
    Owned<ConsoleOnlineDialog> m_console_online_dialog;
    Owned<AccountDialog> m_account_dialog;
    Owned<MatchDialog> m_match_dialog;
    Owned<TimeSetDialog> m_timeset_dialog;
    Owned<TimePickDialog> m_timepick_dialog;
    Owned<LoadingDialog> m_loading_dialog;
};

}  // namespace xq
