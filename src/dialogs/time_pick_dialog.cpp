/*
 * Shows a proposed time control as three lines of text and sends the player's answer. The proposal
 * is stored by setTime() before show() formats it; without one the defaults appear. Both buttons
 * lead to answer(), which gives the room its times, sends the reply and closes. When the countdown
 * runs out the dialog only closes, and the room is told nothing.
 */
#include "dialogs/time_pick_dialog.h"

#include <algorithm>

#include <fmt/core.h>

#include "online/room/time_message.h"
#include "ui/widgets.h"

namespace xq {
namespace {

// Counted from 1 in the order of addButtons(): refuse is 1, agree is 2.
constexpr int SLOT_AGREE = 2;

std::string textName(int rowNumber) {
    return fmt::format("timeout{}_min", rowNumber);
}

}  // namespace

Layout::Children TimePickDialog::row(int number) {
    return {layout::text(textName(number), "00:00:00")
                .at(0, -3)
                .size(ROW_SIZE.width, ROW_SIZE.height)
                .font(80)
                .centered()
                .color(kWhite)};
}

TimePickDialog::TimePickDialog(RoomSocketOwner& room)
    : TimeDialog({"time_picker_dialog_view", "drawable/timeset_title_confirm.png",
                  "drawable/btn_texture_refuse.png", row},
                 room) {
    addButtons({this, &TimePickDialog::refuse}, {this, &TimePickDialog::agree});
}

void TimePickDialog::show() {
    int number = 0;
    for (const int total : rowsOf(m_proposal)) {
        // A negative total shows as 0:00:00, and 1200 seconds show as 0:20:00.
        const auto [hours, minutes, seconds] = split(std::max(total, 0));
        get<Text>(textName(++number)).setText(fmt::format("{}:{:02}:{:02}", hours, minutes, seconds));
    }
    openAndCount(SLOT_AGREE, {this, &TimePickDialog::dismiss});
}

void TimePickDialog::answer(Reply reply) {
    setRoomTime();
    processer<RoomTimeSetProc>().doRequest(m_room, reply);
    dismiss();
}

void TimePickDialog::setRoomTime() {
    // Each value is raised to its own least, apart from the others: 120, 60 and 10 become 300, 60
    // and 30.
    m_room.setTimeControl({std::max(m_proposal.gameTime, LEAST_TIMES.gameTime),
                           std::max(m_proposal.stepTime, LEAST_TIMES.stepTime),
                           std::max(m_proposal.readSeconds, LEAST_TIMES.readSeconds)});
}

}  // namespace xq
