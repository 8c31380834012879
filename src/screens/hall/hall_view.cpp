/*
 * Describes the hall as a tree of named images, texts and buttons on a 1920 by 1080 canvas. It
 * holds no behaviour: a screen builds a scene from the layout and finds the controls by these
 * names, so renaming one here means changing its lookups too.
 */
#include "screens/hall/hall_view.h"

namespace xq {

// The right-hand controls share an edge at x = 1824: 1337 + 487 for the wide buttons, 1582 + 242
// for the settings and 1672 + 152 for the notice. The portrait sits 8 inside its frame, as 112 + 8
// = 120 and 8 + 140 + 8 = 156.
Layout hall_view() {
    using namespace layout;
    // clang-format off
    return view("hall_view", {
        image("hall_view_bg", "drawable/state_texture_bg.png").size(1920, 1080),
        image("hall_view_texture", "drawable/hall_texture.png").size(1920, 1080),
        button("hall_notice_btn", "drawable/notice_btn.png").at(1672, 70).size(152, 89),
        view("hall_userinfo_view", {
            image("hall_user_bg", "drawable/hall_user_bg.png").at(96, 54).size(520, 188).grid(20),
            image("hall_user_icon_bg", "drawable/user_head_bg.png").at(112, 70).size(156, 156).grid(32),
            image("hall_user_icon", "drawable/women_head01.png").at(120, 78).size(140, 140),
            image("hall_user_head_setting", "drawable/hall_user_head_setting.png").at(230, 188),
            text("hall_user_name", "岫澜象棋").at(296, 88).size(300, 56).font(36).color(kWhite),
            text("hall_user_category", "状态：游客").at(296, 152).size(0, 52)
                .font(34).centered().color(255, 222, 150),
        }),
        view("hall_content_view", {
            button("hall_quick_start_btn", "drawable/hall_quickstart_btn_texture.png")
                .at(1337, 380).size(487, 118),
            button("hall_online_btn", "drawable/hall_online_btn_texture.png").at(1337, 540).size(487, 118),
            button("hall_console_btn", "drawable/hall_console_btn_texture.png").at(1337, 700).size(487, 118),
        }),
        button("hall_help_btn", "drawable/hall_help_btn_texture.png").at(1337, 870).size(242, 89),
        button("hall_setting_btn", "drawable/hall_setting_btn_texture.png.png").at(1582, 870).size(242, 89),
    });
    // clang-format on
}

}  // namespace xq
