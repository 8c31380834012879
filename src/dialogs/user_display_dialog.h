#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/json.h"
#include "dialogs/reporting_dialog.h"

namespace xq {

class EditText;
class Image;
class RadioButtonGroup;

/// The local player's profile. Nickname and sex are saved on the server; a built-in avatar is chosen on this
/// device only, and a picture of the player's own is uploaded by the host. All of it lands in `UserInfo`.
class UserDisplayDialog : public ReportingDialog {
public:
    /// Gets the nickname that the server has accepted, in the display form that a restart shows too, even if
    /// the dialog has closed by then.
    using RenameListener = Callback<void(const std::string&)>;

    explicit UserDisplayDialog(RenameListener onRenamed);

    /// Runs at every close, before the close listener.
    void setUserInfoChangeListener(Callback<void()> listener) { m_onUserInfoChanged = std::move(listener); }

    void show();
    void cancel() { dismiss(); }

private:
    void onBack() override { cancel(); }
    void onDismiss() override;

    void fillFocusList();
    void initUserInfo();
    void contentTextChange(const std::string& name);
    void showName(std::string_view name);
    void showOwnName();

    void select_default(int number);
    void setAvatar(std::string_view address, std::string_view file);

    void save_action();
    void onSaveReply(const json::json_node& reply);
    void onSaveFailed();

    void shareBuiltIn(int number);
    void takeSharedBuiltIn();
    void photo_action();
    void EventRespone(const CallMessage& message);
    void upLoadImage();

    EditText& m_name_edit;
    RadioButtonGroup& m_sex_group;
    Image& m_icon;
    RenameListener m_onRenamed;
    Callback<void()> m_onUserInfoChanged;
    /// The built-in avatar last sent to the server, so that the touch that picks it again sends it once.
    int m_sharedBuiltIn = 0;
    /// Of the uploads that were started, those of built-in avatars that have not been answered.
    int m_builtInUploads = 0;
    Registration m_calls{Event::Call, {this, &UserDisplayDialog::EventRespone}};
};

}  // namespace xq
