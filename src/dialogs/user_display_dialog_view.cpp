/*
 * Describes the profile dialog as a tree of named layout nodes and keeps no state. The builder at
 * the end joins the information and avatar parts, each from a helper of its own, with the title
 * and the buttons. Code that looks a node up has to use the name given here. The information
 * part's coordinates count from its own corner, while the avatar part has no offset and uses the
 * dialog's.
 */
#include "dialogs/user_display_dialog_view.h"

#include <fmt/core.h>

#include "dialogs/parts.h"
#include "online/user_info.h"

namespace xq {
namespace {

using namespace layout;

Layout label(std::string_view name, std::string_view words) {
    return text(name, words).size(0, 70).font(32).color(kWhite);
}

// The word is a child of the button and so moves with it. For "userinfo_sex_man" it is named
// "userinfo_sex_man_text".
Layout sexChoice(std::string_view name, std::string_view word, double x) {
    return radioButton(name, {label(fmt::format("{}_text", name), word).at(74, 0)}).at(x, 0);
}

// Rows are 48 apart and 44 high, so row 5 starts at 250 + 48 * 5 = 490. The node gets no words
// here.
Layout standingLine(std::string_view name, int row) {
    return text(name).at(44, 250 + 48 * row).size(570, 44).font(28).color(parts::PALE_GOLD);
}

Layout informationView() {
    // clang-format off
    return view("userinfo_content_view", {
        image("userinfo_content_bg", "drawable/userinfo_content_bg.png"),
        label("userinfo_name_head", "名称：").at(44, 45),
        image("userinfo_name_edit_bg", "drawable/userinfo_text_edit_bg.png", {
            editText("userinfo_name_edit", "岫澜象棋").at(20, 11).size(310, 40).font(32),
        }).at(156, 48).size(400, 64).grid(16),
        label("userinfo_sex_head", "性别：").at(44, 160),
        view("userinfo_sex_info", {
            radioButtonGroup("userinfo_sex_content", {
                sexChoice("userinfo_sex_women", "女", 0),
                sexChoice("userinfo_sex_man", "男", 150),
                sexChoice("userinfo_sex_unknow", "保密", 300),
            }),
        }).at(152, 160),
        standingLine("userinfo_score", 0),
        standingLine("userinfo_title", 1),
        standingLine("userinfo_win_rate", 2),
        standingLine("userinfo_grade", 3),
        standingLine("userinfo_state", 4),
        standingLine("userinfo_uid", 5),
    });
    // clang-format on
}

Layout avatarView() {
    // clang-format off
    Children nodes{
        image("userinfo_icon_bg", "drawable/userinfo_icon_bg.png").at(1085, 176),
        image("userinfo_icon_img", User::MAN_ICON).at(1093, 184).size(420, 420),
        button("userinfo_icon_modify_btn", "drawable/userinfo_icon_modify_btn.png").at(1153, 650),
        image("userinfo_default_head_bg", "drawable/userinfo_default_head_bg.png").at(371, 766),
    };
    int number = 0;
    for (const std::string_view file : UserInfo::DEFAULT_ICON) {
        // The place uses the count before the increment, the names below use it after: the first
        // file gets x = 386 and number 1, the second x = 599 and number 2.
        const double x = 386 + 213 * number++;
        nodes.push_back(image(fmt::format("userinfo_icon_select{}", number), "drawable/user_head_bg.png")
                            .at(x, 781).size(200, 200).grid(32).hidden());
        // Inset by 8 on each side, as 8 + 184 + 8 = 200, so the frame shows around the picture
        // once it is made visible.
        nodes.push_back(image(fmt::format("userinfo_icon_default{}", number), file).at(x + 8, 789).size(184, 184));
    }
    // clang-format on
    return view("userinfo_icon_view", std::move(nodes));
}

}  // namespace

Layout userdisplay_dialog_view() {
    // clang-format off
    return view("userdisplay_dialog_view", {
        parts::backdrop("userinfo_view_bg"),
        view("userinfo_title_view", {
            image("userinfo_title_bg", "drawable/dialog_bg.png").at(276, 16),
            image("userinfo_title", "drawable/userinfo_title.png").at(621, 36),
        }).at(45, 0),
        informationView().at(371, 176),
        avatarView(),
        parts::redButton("userinfo_save_btn", "userinfo_save", "drawable/userinfo_save.png", 270).at(1261, 826),
        button("userinfo_close_btn", "ui/btn_close_dow.png").at(1485, 88).size(36, 36),
    });
    // clang-format on
}

}  // namespace xq
