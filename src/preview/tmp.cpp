/*
 * Describes a sample hall screen as a single tree of views, images, buttons and texts, built anew
 * at each call.
 */
#include "preview/tmp.h"

namespace xq {

// The user panel and the column of main buttons are views of their own, each placed by one `at`
// after its children. The three buttons step down by 160 from 0 inside a view put at 1337, 380.
// The version text starts at that same x and is 487 wide, so its right edge is at 1337 + 487 =
// 1824.
Layout tmp() {
    using namespace layout;
    // clang-format off
    return view("tmp", {
        image("hall_view_bg", "drawable/state_texture_bg.png").size(1920, 1080),
        image("hall_view_texture", "drawable/hall_texture.png").size(1920, 1080),
        button("hall_notice_btn", "drawable/notice_btn.png").at(1672, 70),
        view("hall_userinfo_view", {
            image("hall_user_bg", "drawable/hall_user_bg.png").size(520, 188).grid(20),
            image("hall_user_icon", "drawable/women_head01.png").at(24, 24).size(140, 140),
            text("hall_user_name", "岫澜象棋").at(200, 34).font(36).color(kWhite),
            text("hall_user_category", "状态：游客").at(200, 100).font(34).color(255, 255, 128),
        }).at(96, 54),
        view("hall_content_view", {
            button("hall_quick_start_btn", "drawable/hall_quickstart_btn_texture.png"),
            button("hall_online_btn", "drawable/hall_online_btn_texture.png").at(0, 160),
            button("hall_console_btn", "drawable/hall_console_btn_texture.png").at(0, 320),
        }).at(1337, 380),
        button("hall_help_btn", "drawable/hall_help_btn_texture.png").at(1337, 870),
        button("hall_setting_btn", "drawable/hall_setting_btn_texture.png.png").at(1582, 870),
        text("hall_version", "版本 1.0.0").at(1337, 985).size(487, 0).align(kTextAlignRight).color(kWhite),
    });
    // clang-format on
}

}  // namespace xq
