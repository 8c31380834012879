/*
 * Runs one busy box that all callers share. Each `show` takes the box over: it replaces the
 * message, the abort listener and the abort flag, and raises `m_shows`, whose new value is the
 * caller's ticket. With that ticket a caller can end its own `show` without closing a later one.
 * `stop` hides the box and runs the close action, while an abort runs the caller's listener and
 * then only hides.
 */
#include "ui/progress_dialog.h"

#include "base/app_run.h"
#include "base/log.h"

namespace xq {
namespace {

constexpr int SPIN_SLOT = 0;

Layout progress_loading_dialog_view() {
    using namespace layout;
    // clang-format off
    return view("progress_loading_dialog_view", {
        image("progress_loading_dialog_bg", "drawable/blank.png").size(1920, 1080),
        view("progress_content_view", {
            image("progress_context_bg", "drawable/loading_bg.png").at(800, 400).size(280, 188).grid(16),
            image("progress_loading_img", "drawable/loading.png").at(877, 487).size(100, 100),
            textView("progress_message_text", "正在努力加载数据...")
                .at(818, 432).size(240, 60).font(20).centered().color(kWhite),
            button("progress_cancel_btn", "drawable/loading_cancel.png").at(1040, 400).size(32, 32),
        }),
    });
    // clang-format on
}

}  // namespace

ProgressDialog::Ticket ProgressDialog::show(std::string_view tips, bool enableAbort,
                                            Callback<void()> onAbort) {
    ProgressDialog& dialog = AppRun::local<ProgressDialog>();
    dialog.setMessage(tips);
    dialog.setNegativeListener(std::move(onAbort));
    dialog.start(enableAbort);
    // Counts before it hands out the number, so the first ticket is 1 and differs from `None`.
    return Ticket{++dialog.m_shows};
}

void ProgressDialog::stop() {
    if (ProgressDialog* dialog = find()) {
        dialog->dismiss();
        dialog->onCloseAction();
    }
}

void ProgressDialog::stop(Ticket ticket) {
    const ProgressDialog* dialog = find();
    // If one caller holds ticket 1 and another has since got 2, stopping with 1 does nothing,
    // because `m_shows` is 2.
    if (dialog && ticket != Ticket::None && static_cast<int>(ticket) == dialog->m_shows) stop();
}

ProgressDialog* ProgressDialog::find() {
    return AppRun::find<ProgressDialog>();
}

ProgressDialog::ProgressDialog()
    : Dialog(progress_loading_dialog_view()),
      m_message(get<TextView>("progress_message_text")),
      m_cancel_btn(get<Button>("progress_cancel_btn")),
      m_loading(get<Image>("progress_loading_img")) {
    m_cancel_btn.setOnClick({this, &ProgressDialog::cancel});
}

void ProgressDialog::cancel() {
    if (!m_enableAbort) {
        log::debug("the progress dialog cannot be aborted");
        return;
    }
    m_negFunc();
    dismiss();
}

void ProgressDialog::dismiss() {
    // The spin repeats without end, so it has to be taken off when the box hides.
    m_loading.removeProp(SPIN_SLOT);
    hide();
}

void ProgressDialog::start(bool enableAbort) {
    m_enableAbort = enableAbort;
    m_cancel_btn.setVisible(enableAbort);
    // A `show` may come while the box is still up and spinning, so the old spin leaves the slot
    // before a new one takes it.
    m_loading.removeProp(SPIN_SLOT);
    m_loading.addPropRotate(SPIN_SLOT, {kAnimRepeat, MS}, {360, 0}, {kCenterDrawing});
    keys().on();
    playShowSound();
    bringUp();
}

}  // namespace xq
