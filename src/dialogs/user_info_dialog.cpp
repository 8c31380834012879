/*
 * Lays out and fills a read-only card with a player's portrait, name and standing. The layout
 * function and the dialog class meet only through node names, which both build from the same
 * prefix, so several cards can live in one view. Each showing writes all the fields afresh before
 * the card opens.
 */
#include "dialogs/user_info_dialog.h"

#include <fmt/core.h>

#include "dialogs/parts.h"
#include "online/user_info.h"
#include "ui/widgets.h"

namespace xq {
namespace {

// The local player is recognised by address, not by id: a copy of his `User` would be judged by
// its status, as an opponent is.
bool hasCard(const User& user) {
    return &user == &UserInfo::getInstance() || user.getStatus() >= STATUS_PLAYER_COMING;
}

}  // namespace

Layout user_info_dialog_view(std::string_view prefix) {
    using namespace layout;
    const auto named = [&](std::string_view name) { return fmt::format("{}{}", prefix, name); };
    // The names given to this helper are the ones that `show` writes to, so the two lists have to
    // change together.
    const auto line = [&](std::string_view name, int row) {
        return text(named(name)).at(920, 396 + 56 * row).size(480, 48).font(30).color(parts::PALE_GOLD);
    };
    // clang-format off
    return view(named("dialog"), {
        parts::backdrop(named("backdrop")),
        image(named("dialog_bg"), "drawable/dialog_bg2.png").at(500, 270).size(960, 520).grid(32),
        parts::portrait(named("icon_bg"), named("icon"), 284).at(564, 380),
        text(named("name")).at(920, 320).size(480, 64).font(40).color(kWhite),
        line("sex", 0),
        line("rank", 1),
        line("score", 2),
        line("title", 3),
        line("rate", 4),
        line("grade", 5),
    }).size(DESIGN_WIDTH, DESIGN_HEIGHT).hidden();
    // clang-format on
}

UserInfoDialog::UserInfoDialog(DrawingBase& view, std::string_view prefix) : Dialog(view), m_prefix(prefix) {
    closeOnTouchOutside(get(m_prefix + "dialog_bg"));
}

void UserInfoDialog::show(const User* user) {
    // Null is tested before `hasCard` takes the reference. A call while the card shows leaves its
    // present contents alone.
    if (isShowing() || !user || !hasCard(*user)) return;

    const auto write = [this](const char* name, const std::string& line) {
        get<Text>(m_prefix + name).setText(line);
    };
    get<Image>(m_prefix + "icon").setFile(user->getIconFile());
    write("name", user->getName() + user->getSourceString());
    write("sex", "性别：" + user->getSexString());
    write("rank", "排名：" + user->getRank());
    write("score", parts::scoreLine(*user));
    write("title", parts::titleLine(*user));
    write("rate", parts::rateLine(*user));
    write("grade", parts::gradeLine(*user));
    open();
}

}  // namespace xq
