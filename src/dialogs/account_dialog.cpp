/*
 * Shows the result of a game: verdict picture and sound, and both players side by side. The layout
 * is built once, in the constructor, with a name prefix for each player, and `show` fills it
 * through those names. Both buttons call `dismiss`, and the local player's points are cleared in
 * `onDismiss`.
 */
#include "dialogs/account_dialog.h"

#include <cmath>

#include <fmt/core.h>

#include "core/sound_manager.h"
#include "dialogs/parts.h"
#include "online/user_info.h"
#include "ui/widgets.h"

namespace xq {
namespace {

using namespace layout;

constexpr int SLOT_CLOSE = 1;
constexpr int SLOT_AGAIN = 2;

constexpr Rect PANEL{360, 200, 1200, 760};
// Two recesses of this width sit at x 430 and 1050, which leaves 70 to either edge of the panel
// (360 to 1560).
constexpr double RECESS_WIDTH = 440;
constexpr std::string_view LOCAL_PLAYER = "account_user_";
constexpr std::string_view OPPONENT = "account_player_";

struct Verdict {
    std::string_view sound;
    std::string_view picture;
};

constexpr Verdict WIN{SoundManager::AUDIO_OVER_WIN, "drawable/account_win_img.png"};
constexpr Verdict DRAW{SoundManager::AUDIO_OVER_DRAW, "drawable/account_draw_img.png"};
constexpr Verdict LOSS{SoundManager::AUDIO_OVER_LOSE, "drawable/account_lose_img.png"};

// The prefix keeps the two players' names apart: `account_user_` gives `account_user_icon`.
// `showPlayer` builds the same names, so change both together.
Layout playerView(std::string_view prefix) {
    const auto named = [&](std::string_view name) { return fmt::format("{}{}", prefix, name); };
    // clang-format off
    return view(named("view"), {
        parts::portrait(named("icon_bg"), named("icon"), 184).at(120, 30),
        text(named("name")).at(0, 238).size(RECESS_WIDTH, 54).font(36).centered().color(kWhite),
        text(named("score")).at(120, 292).font(34).color(parts::PALE_GOLD),
        text(named("point")).at(0, 340).size(RECESS_WIDTH, 102).font(70).centered().color(255, 214, 92),
    });
    // clang-format on
}

Layout account_dialog_view() {
    // clang-format off
    return view("account_dialog_view", {
        parts::backdrop("account_full_screen_bg"),
        view("account_content_view", {
            image("account_dialog_bg", "drawable/account_dialog_bg.png").at(PANEL.x, PANEL.y),
            image("account_result_img", WIN.picture).at(650, 104),
            playerView(OPPONENT).at(430, 330),
            playerView(LOCAL_PLAYER).at(1050, 330),
            button("account_again_btn", "drawable/account_again_texture.png").at(758, 812),
        }),
        parts::closeButton("account_cancel_btn", PANEL),
    });
    // clang-format on
}

}  // namespace

AccountDialog::AccountDialog(DialogRoom& room) : Dialog(account_dialog_view()), m_room(room) {
    addButton(get<Button>("account_cancel_btn"), {this, &AccountDialog::onCancel});
    addButton(get<Button>("account_again_btn"), {this, &AccountDialog::reStart});
}

void AccountDialog::show(SideFlag winner) {
    const User* opponent = m_room.getUpUser();
    // Without an opponent the call ends here: no sound and no dialog.
    if (!opponent) return;

    const User& player = UserInfo::getInstance();
    // The case of no winner is tested first, so it is a draw whatever side the player has.
    const Verdict& verdict = winner == FLAG_NONE ? DRAW : winner == player.getFlag() ? WIN : LOSS;
    SoundManager::getInstance().play_effect(verdict.sound);
    get<Image>("account_result_img").setFile(verdict.picture);
    showPlayer(LOCAL_PLAYER, player);
    showPlayer(OPPONENT, *opponent);
    // The verdict has already been sounded, so the dialog is opened without a sound of its own.
    open({.startSlot = SLOT_AGAIN, .sound = false});
}

void AccountDialog::showPlayer(std::string_view prefix, const User& player) {
    const auto named = [&](std::string_view name) { return fmt::format("{}{}", prefix, name); };
    get<Image>(named("icon")).setFile(player.getIconFile());
    get<Text>(named("name")).setText(player.getName());
    get<Text>(named("point")).setText(player.getPoint());

    Text& score = get<Text>(named("score"));
    score.setText(parts::scoreLine(player), {.width = 0});
    // Centred by hand once the text has its width: 315 wide gives (440 - 315) / 2 = 62.5, set at
    // 62.
    score.setX(std::floor((RECESS_WIDTH - score.width()) / 2));
}

void AccountDialog::onCancel() {
    focusOn(SLOT_CLOSE);
    m_room.setStartReadyVisible();
    dismiss();
}

void AccountDialog::reStart() {
    dismiss();
    m_room.start_action();
}

// `show` reads the points, so they have to last until the dialog is closed. The opponent's are
// left as they are.
void AccountDialog::onDismiss() {
    UserInfo::getInstance().setPoint(0);
}

}  // namespace xq
