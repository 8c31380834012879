/*
 * Shows a message with a countdown below it and hides both when the time is up. The timeout and
 * the cancel button share `cancel`, which leads to `dismiss`, so the countdown is stopped on
 * either path.
 */
#include "ui/loading_dialog.h"

#include "ui/button.h"

namespace xq {
namespace {

Layout loading_dialog_view() {
    using namespace layout;
    // clang-format off
    return view("loading_dialog_view", {
        image("loading_dialog_full_screen_bg", "drawable/blank.png").size(1920, 1080).grid(1),
        view("loading_content_view", {
            image("loading_dialog_bg", "drawable/dialog_bg2.png").at(650, 340).size(700, 400).grid(40),
            text("loading_tips_text", "等待对方设置时间")
                .at(752, 400).size(400, 100).font(60).centered().color(255, 255, 128),
            image("loading_time_bg", "drawable/time_set_time_bg.png", {
                text("loading_time_text", "60").at(23, 21).font(80).centered().color(0, 255, 128),
            }).at(923, 561).size(137, 138),
            button("loading_cancel_btn", "drawable/dialog_close_btn.png").at(642, -221).size(109, 108).hidden(),
        }),
    });
    // clang-format on
}

}  // namespace

// The base must have made the widgets from the layout before the members look theirs up by name. A
// name changed in the layout has to change here too.
LoadingDialog::LoadingDialog()
    : Dialog(loading_dialog_view()),
      m_message(get<Text>("loading_tips_text")),
      m_timeout(get<Text>("loading_time_text")) {
    get<Button>("loading_cancel_btn").setOnClick({this, &LoadingDialog::cancel});
}

void LoadingDialog::show(int seconds) {
    playShowSound();
    m_timeout.start(seconds, {this, &LoadingDialog::cancel});
    bringUp();
}

void LoadingDialog::dismiss() {
    // A countdown left running would call `cancel` on a box that is already hidden.
    m_timeout.stop();
    hide();
}

}  // namespace xq
