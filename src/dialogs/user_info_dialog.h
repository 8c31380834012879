#pragma once

#include <string>
#include <string_view>

#include "online/user.h"
#include "ui/dialog.h"

namespace xq {

/// A card's nodes, for the room's layout: a hidden full-screen group named `prefix` and "dialog".
Layout user_info_dialog_view(std::string_view prefix);

/// The read-only card of one seat's player. OK, BACK and a touch beside it close it.
class UserInfoDialog : public Dialog {
public:
    /// `view` was built from `user_info_dialog_view(prefix)`.
    UserInfoDialog(DrawingBase& view, std::string_view prefix);

    /// Does nothing for null, for an opponent who is not seated, and while the card shows.
    void show(const User* user);

private:
    void onOk() override { dismiss(); }
    void onBack() override { dismiss(); }

    std::string m_prefix;
};

}  // namespace xq
