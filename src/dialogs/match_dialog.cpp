/*
 * Runs the wait for a match on an animation that both drains the picture and serves as the
 * timeout. `show` starts it, its end event calls `matchFail`, and closing the dialog stops it
 * through `stopDrain`.
 */
#include "dialogs/match_dialog.h"

#include "dialogs/parts.h"
#include "online/hall/hall_messages.h"
#include "online/user_info.h"
#include "ui/widgets.h"

namespace xq {
namespace {

/// Lets the hall's own answer arrive before the dialog gives up.
constexpr Seconds GRACE = 2s;
constexpr int DRAIN_SLOT = 1;

Layout match_dialog_view() {
    using namespace layout;
    // clang-format off
    return view("match_dialog_view", {
        image("match_dialog_bg", "drawable/blank.png").size(DESIGN_WIDTH, DESIGN_HEIGHT),
        image("match_tips_bg", "drawable/tips_bg.png").at(780, 210).size(400, 84).grid(20),
        text("match_tips", "正在速配对手...").at(780, 210).size(400, 84).font(40).centered().color(kWhite),
        view("match_content_view", {
            image("red_bg", "drawable/match_red_bg.png").at(858, 393),
            image("match_front_img", "drawable/match_front.png").at(858, 393),
            image("middle_img", "drawable/match_middle.png").at(768, 313),
            parts::greyButton("match_cancel_btn", "match_cancel_btn_texture", "drawable/btn_texture_cancel.png")
                .at(846, 770),
        }),
    });
    // clang-format on
}

}  // namespace

MatchDialog::MatchDialog(DialogRoom& room)
    : ReportingDialog(match_dialog_view()), m_room(room), m_image_front(get("match_front_img")) {
    addButton(get<Button>("match_cancel_btn"), {this, &MatchDialog::cancel});
}

void MatchDialog::show(std::optional<int> seconds) {
    // Clears what an earlier wait may have left before the new one is set up.
    stopDrain();
    const int top = static_cast<int>(m_image_front.y());
    const int bottom = top + static_cast<int>(m_image_front.height());
    // Without a time from the caller, the drain takes 10 + 2 = 12 seconds.
    m_animY.emplace(kAnimNormal, top, bottom, Seconds(seconds.value_or(match_time)) + GRACE);
    m_animY->setEvent({this, &MatchDialog::matchFail});
    m_image_front.addProp(m_prop.emplace(nullptr, &*m_animY, nullptr, nullptr), DRAIN_SLOT);
    open({.sound = false});
}

// Shared by the button and the timeout. It withdraws the request and sets the player's status back
// before the room offers a new start.
void MatchDialog::cancel() {
    processer<HallCancelMatchProc>().doRequest();
    UserInfo::getInstance().setStatus(STATUS_PLAYER_LOGIN);
    m_room.offerStart();
    dismiss();
}

void MatchDialog::matchFail() {
    cancel();
    report("匹配棋局失败，请检查网络，稍候再试！");
}

// The clip holds a pointer to the animation, so it goes first. Dropping the animation keeps a wait
// that ended early from running into `matchFail`.
void MatchDialog::stopDrain() {
    m_prop.reset();
    m_animY.reset();
}

}  // namespace xq
