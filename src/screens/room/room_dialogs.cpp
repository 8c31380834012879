/*
 * Makes, shows and closes the dialogs of a room and settles which of them gives way. Showing goes
 * through `use`, which builds a dialog at first need and ties it to the close listener; until then
 * its pointer is null, which `anyShows` and `dismiss` allow for. Messages and questions share one
 * box through `showBox`, while the question about reconnecting has a second box, and showing
 * either closes the other. The sweeps at the end each close a different group, so a new dialog has
 * to be placed in the right ones.
 */
#include "screens/room/room_dialogs.h"

#include <utility>

#include "dialogs/account_dialog.h"
#include "dialogs/chat_dialog.h"
#include "dialogs/console_online_dialog.h"
#include "dialogs/match_dialog.h"
#include "dialogs/setting_dialog.h"
#include "dialogs/time_pick_dialog.h"
#include "dialogs/time_set_dialog.h"
#include "dialogs/user_info_dialog.h"
#include "ui/loading_dialog.h"

namespace xq {
namespace {

// A dialog that was never made counts as not showing. The fold stops at the first one that shows.
template <class... Kinds>
bool anyShows(const Owned<Kinds>&... dialogs) {
    return (... || (dialogs && dialogs->isShowing()));
}

/// Dismisses those that show, in the order given.
template <class... Kinds>
void dismiss(const Owned<Kinds>&... dialogs) {
    (..., (anyShows(dialogs) ? dialogs->dismiss() : void()));
}

}  // namespace

RoomDialogs::RoomDialogs(DialogRoom& room, const Scene& scene, Action onClosed)
    : m_room(room), m_scene(scene), m_onClosed(std::move(onClosed)) {}

// Defined here because the header only declares most of the dialog types, and destroying them
// needs the full ones.
RoomDialogs::~RoomDialogs() = default;

/// The arguments are those of the dialog's constructor.
template <class Kind, class... Args>
Kind& RoomDialogs::use(Owned<Kind>& dialog, Args&&... args) {
    // The arguments matter only when the dialog is built; later calls ignore them and return the
    // same object. Whatever changes from one showing to the next must go through `show` or a
    // setter, as `showTimePick` does with `setTime`.
    if (!dialog) {
        dialog = own<Kind>(std::forward<Args>(args)...);
        dialog->setDialogCloseListener(m_onClosed);
    }
    return *dialog;
}

bool RoomDialogs::hasOpenedDialog() const {
    return anyShows(m_up_user_info_dialog, m_down_user_info_dialog, m_console_online_dialog, m_chat_dialog,
                    m_setting_dialog, m_account_dialog, m_match_dialog, m_chioce_dialog, m_chioce_dialog_test,
                    m_timeset_dialog, m_timepick_dialog);
}

// The message box

void RoomDialogs::tell(std::string_view message, Action onOk) {
    showBox(ChioceDialog::MODE_OK, message, std::move(onOk), {});
}

void RoomDialogs::tellAndMend(std::string_view message, Action remedy) {
    tell(message, {this, &RoomDialogs::runRemedy});
    // Set after `tell`, because `showBox` clears `m_remedy` on its way; set earlier, the new
    // remedy would be lost.
    m_remedy = std::move(remedy);
}

void RoomDialogs::askToConfirm(std::string_view question, Action onSure, ChioceDialog::Back back) {
    // Cancelling destroys the box through `chioce_cancel`, so the next message builds a new one.
    showBox(ChioceDialog::MODE_SURE, question, std::move(onSure), {this, &RoomDialogs::chioce_cancel}, back);
}

void RoomDialogs::askToAgree(std::string_view question, Action onAgree, Action onRefuse) {
    showBox(ChioceDialog::MODE_AGREE, question, std::move(onAgree), std::move(onRefuse));
}

void RoomDialogs::showBox(ChioceDialog::Mode mode, std::string_view message, Action positive, Action negative,
                          ChioceDialog::Back back) {
    // A message still on show is about to be replaced, so its remedy runs now. With the box
    // closed, a leftover remedy is only cleared by the next line and cannot attach itself to the
    // new message.
    if (anyShows(m_chioce_dialog)) runRemedy();
    m_remedy = {};
    dismiss(m_chioce_dialog_test);
    use(m_chioce_dialog).show(mode, message, std::move(positive), std::move(negative), back);
}

void RoomDialogs::runRemedy() {
    // The remedy is taken out before it is called, so it runs once, even if it shows a message
    // itself and comes back here through `showBox`. After a plain `tell` the callback called here
    // is empty.
    std::exchange(m_remedy, {})();
}

void RoomDialogs::askToReconnect(Action onSure, Action onCancel) {
    dismiss(m_chioce_dialog);
    use(m_chioce_dialog_test)
        .show(ChioceDialog::MODE_SURE, "亲，貌似与服务器失去连接了...继续重连？(一段时间没连上就会判输哦)",
              std::move(onSure), std::move(onCancel));
}

// The others

void RoomDialogs::showUpCard(const User* opponent) {
    use(m_up_user_info_dialog, m_scene.get("up_user_info_dialog"), "up_user_info_").show(opponent);
}

void RoomDialogs::showDownCard(const User& player) {
    use(m_down_user_info_dialog, m_scene.get("down_user_info_dialog"), "down_user_info_").show(&player);
}

void RoomDialogs::showSettings() {
    use(m_setting_dialog).show();
}

void RoomDialogs::showChat() {
    use(m_chat_dialog, m_room).show();
}

void RoomDialogs::addChatLog(std::string_view name, std::string_view message) {
    // Has to be read before `use`, which makes the dialog. Logging makes it even if the player has
    // never opened the chat, so that earlier lines are there when it is.
    const bool isNew = !m_chat_dialog;
    use(m_chat_dialog, m_room).addChatLog(name, message);
    // Filling its focus list, the new dialog has hidden the pointer of the room, which has the keys.
    if (isNew && !hasOpenedDialog()) m_onClosed();
}

void RoomDialogs::onConsoleBack() {
    use(m_console_online_dialog, m_room).show();
}

void RoomDialogs::showAccount(SideFlag winner) {
    dismissPlayersDialogs();
    use(m_account_dialog, m_room).show(winner);
}

void RoomDialogs::showMatch(std::optional<int> seconds) {
    use(m_match_dialog, m_room).show(seconds);
}

bool RoomDialogs::isMatching() const {
    return anyShows(m_match_dialog);
}

void RoomDialogs::dismissMatch() {
    dismiss(m_match_dialog);
}

void RoomDialogs::showTimeSet() {
    dismissPlayersDialogs();
    use(m_timeset_dialog, m_room).show();
}

void RoomDialogs::showTimePick(const TimeControl& proposal) {
    dismissPlayersDialogs();
    TimePickDialog& dialog = use(m_timepick_dialog, m_room);
    dialog.setTime(proposal);
    dialog.show();
}

void RoomDialogs::showLoading(std::string_view message) {
    LoadingDialog& dialog = use(m_loading_dialog);
    dialog.setMessage(message);
    dialog.show();
}

void RoomDialogs::dismissLoading() {
    dismiss(m_loading_dialog);
}

// Sweeps

bool RoomDialogs::dissmissDialogs() {
    // Closes at most one dialog per call and still returns false, so with only the chat open the
    // first wish to leave closes it and the second gets true. A match, message, reconnect or time
    // dialog is left open and gives false as well. The info cards and the leave menu are not asked
    // about and do not hold the player back.
    if (anyShows(m_chat_dialog)) {
        m_chat_dialog->dismiss();
    } else if (anyShows(m_setting_dialog)) {
        m_setting_dialog->dismiss();
    } else if (anyShows(m_account_dialog)) {
        // The account is ended by its own cancel step here and in `clearDialog`, whereas
        // `makeWayForGame` simply dismisses it.
        m_account_dialog->onCancel();
    } else if (!anyShows(m_match_dialog, m_chioce_dialog_test, m_chioce_dialog, m_timeset_dialog,
                         m_timepick_dialog)) {
        dismissLoading();
        return true;
    }
    return false;
}

void RoomDialogs::clearDialog() {
    dismissMatch();
    if (anyShows(m_account_dialog)) m_account_dialog->onCancel();
    game_close_dismiss_dialogs();
    dismissLoading();
}

void RoomDialogs::makeWayForGame() {
    dismiss(m_match_dialog, m_account_dialog, m_timeset_dialog, m_timepick_dialog);
}

void RoomDialogs::game_close_dismiss_dialogs() {
    dismiss(m_chioce_dialog, m_chat_dialog, m_timeset_dialog, m_timepick_dialog, m_setting_dialog);
}

/// Closes what the player has opened, which would otherwise hear the keys meant for a dialog over it.
void RoomDialogs::dismissPlayersDialogs() {
    dismiss(m_up_user_info_dialog, m_down_user_info_dialog, m_console_online_dialog, m_chat_dialog,
            m_setting_dialog);
}

void RoomDialogs::dismissAll() {
    // `clearDialog` leaves the reconnect question, the info cards and the leave menu open, so they
    // are closed separately. Dialogs named by both sweeps are no trouble, as `dismiss` passes over
    // those already closed.
    dismiss(m_chioce_dialog_test);
    clearDialog();
    dismissPlayersDialogs();
}

}  // namespace xq
