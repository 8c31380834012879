/*
 * Puts together the panel, rows, buttons and countdown figure of a time dialog, taking what
 * differs from a Look. A derived class passes its Look to the constructor, adds any focus entries
 * of its own, and then calls addButtons(), so that the buttons follow them. Each showing starts
 * its clock in openAndCount() and stops it in onDismiss().
 */
#include "dialogs/time_dialog.h"

#include <utility>

#include "dialogs/parts.h"
#include "ui/widgets.h"

namespace xq {
namespace {

constexpr int SECONDS_TO_DECIDE = 60;

}  // namespace

Layout TimeDialog::layoutOf(const Look& look) {
    using namespace layout;
    Children rows;
    for (int number = 1; number <= ROWS; ++number) {
        const std::string name = "timeout" + std::to_string(number) + "_bg";
        Children row = look.row(number);
        // The background goes before the row's own children, so that the texts lie over it.
        row.insert(
            row.begin(),
            image(name, "drawable/timeset_text_bg.png").size(ROW_SIZE.width, ROW_SIZE.height).grid(20));
        // Rows stand 140 apart and are 110 high, which leaves gaps of 30: row 1 is at y 305 and
        // row 3 at 585.
        rows.push_back(view(name, std::move(row)).at(760, 165 + 140 * number));
    }
    // clang-format off
    return view(look.name, {
        parts::backdrop("time_set_full_screen_bg"),
        view("time_set_content_view", {
            image("time_set_dialog_bg", "drawable/dialog_bg2.png").at(410, 110).size(1100, 860).grid(32),
            image("time_set_title", look.title).at(680, 150),
            image("time_set_bg", "drawable/time_set_bg.PNG").at(490, 280),
            image("time_set_content_bg", "drawable/time_set_content_bg.png").at(490, 280),
            view("time_set_content", std::move(rows)),
            parts::greyButton("time_set_cancel_btn", "time_set_cancel_texture", look.negativeWord).at(520, 790),
            button("time_set_sure_btn", "drawable/time_set_sure.png").at(1133, 790),
            image("time_set_time_bg", "drawable/time_set_time_bg.png", {
                text("time_set_time_text", "60").at(0, 24).size(137, 108).font(80).centered().color(0, 255, 128),
            }).at(891, 770),
        }),
    });
    // clang-format on
}

std::array<int, 3> TimeDialog::split(int seconds) {
    // 3725 seconds give 1, 2 and 5. A negative total would give negative parts, so TimePickDialog
    // raises it to 0 first.
    return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}

TimeDialog::TimeDialog(const Look& look, RoomSocketOwner& room)
    : ReportingDialog(layoutOf(look)), m_room(room), m_timeout(get<Text>("time_set_time_text")) {
    m_timeout.tieTo(*this);
}

void TimeDialog::addButtons(Action negative, Action positive) {
    addButton(get<Button>("time_set_cancel_btn"), std::move(negative));
    addButton(get<Button>("time_set_sure_btn"), std::move(positive));
}

void TimeDialog::openAndCount(int startSlot, Action onExpiry) {
    // The caller decides what running out of time means: TimePickDialog just closes, while
    // TimeSetDialog cancels and so leaves the table.
    m_timeout.start(SECONDS_TO_DECIDE, std::move(onExpiry));
    open({.startSlot = startSlot, .sound = false});
}

void TimeDialog::onDismiss() {
    // A message box can outlast its dialog, so one that still shows is closed along with it.
    dismissReport();
    m_timeout.stop();
}

}  // namespace xq
