/*
 * Lays out a panel with three buttons, and each of them closes it through `dismiss`. Two then hand
 * over to `m_room`, which does the actual leaving, so no game state is kept or changed here.
 */
#include "dialogs/console_online_dialog.h"

#include "dialogs/parts.h"
#include "ui/widgets.h"

namespace xq {
namespace {

// Slots count from 1 in the order of the `addButton` calls in the constructor: close is 1,
// `toOnline` 2, `exit` 3. A button added before `toOnline` shifts this number.
constexpr int SLOT_TO_ONLINE = 2;
constexpr Rect PANEL{630, 170, 700, 740};

Layout console_online_dialog_view() {
    using namespace layout;
    // clang-format off
    return view("console_online_dialog_view", {
        parts::backdrop("console_online_full_screen"),
        view("console_online_content_view", {
            image("console_online_content_bg", "drawable/dialog_bg2.png")
                .at(PANEL.x, PANEL.y).size(PANEL.width, PANEL.height).grid(32),
            button("console_online_toline_btn", "drawable/btn_to_online.png").at(778, 360),
            button("console_online_exit_btn", "drawable/btn_exit_room.png").at(778, 602),
            parts::closeButton("console_online_close_btn", PANEL),
        }),
    });
    // clang-format on
}

}  // namespace

ConsoleOnlineDialog::ConsoleOnlineDialog(DialogRoom& room)
    : Dialog(console_online_dialog_view()), m_room(room) {
    addButton(get<Button>("console_online_close_btn"), {this, &ConsoleOnlineDialog::cancel});
    addButton(get<Button>("console_online_toline_btn"), {this, &ConsoleOnlineDialog::toOnline});
    addButton(get<Button>("console_online_exit_btn"), {this, &ConsoleOnlineDialog::exit});
}

void ConsoleOnlineDialog::show() {
    // Focus starts on going online, not on the close button in slot 1.
    open({.startSlot = SLOT_TO_ONLINE});
}

void ConsoleOnlineDialog::toOnline() {
    dismiss();
    m_room.toOnline();
}

void ConsoleOnlineDialog::exit() {
    dismiss();
    m_room.exitRoom();
}

}  // namespace xq
