/*
 * Shows the text of an error in a scene of its own and waits for the one button. Both public
 * constructors pass through the private one, which builds the scene, fills in the text and
 * connects the button. `m_ends` is fixed there, and decides whether a click or the OK key ends the
 * app or starts it anew.
 */
#include "screens/error_screen.h"

#include "base/game_config.h"
#include "core/system.h"
#include "ui/button.h"
#include "ui/text.h"
#include "ui/text_view.h"

namespace xq {
namespace {

Layout error_view() {
    using namespace layout;
    // clang-format off
    return view("error_view", {
        image("error_full_screen_bg", "drawable/state_texture_bg.png").size(1920, 1080),
        image("error_icon", "drawable/error_icon.png").at(400, 170).size(400, 400),
        image("error_tips_bg", "drawable/chat_show_bg_1.png", {
            text("error_tips", "嚓,这不科学啊!我还会回来的！").at(8, 8).size(484, 122)
                .font(34).centered().color(kWhite),
        }).at(440, 550).size(500, 130).grid(46, 16, 0, 0),
        image("error_reason_bg", "drawable/paper_bg.png").at(980, 300).size(560, 260).grid(24),
        textView("error_reason", "这不科学").at(1010, 330).size(500, 200).font(30).align(kTextAlignTopLeft),
        button("error_repair_btn", "drawable/btn_grey_bg.png", {
            text("error_repair_texture", "马上回来").size(600, 114).font(43).centered().color(255, 0, 0),
        }).at(660, 770).size(600, 120).grid(38, 38, 0, 0),
    });
    // clang-format on
}

}  // namespace

ErrorScreen::ErrorScreen() : ErrorScreen(System::getScriptError(), false) {}

ErrorScreen::ErrorScreen(std::string_view reason) : ErrorScreen(reason, true) {
    // The private constructor has finished by now, so the nodes exist and already hold the reason.
    m_scene->get<Text>("error_repair_texture").setText("退出游戏");
    // Such a reason names a path and what to do, which the box for a script's error cannot hold.
    m_scene->get("error_reason_bg").setPos(960, 200);
    // Box and text are moved and resized together to keep a margin of 30 on all sides: 990 - 960
    // on the left, and 820 - 760 = 60 for both sides together.
    m_scene->get("error_reason_bg").setSize(820, 400);
    m_scene->get<TextView>("error_reason").setPos(990, 230);
    m_scene->get<TextView>("error_reason").setSize(760, 340);
}

ErrorScreen::ErrorScreen(std::string_view reason, bool ends)
    : m_scene(own<Scene>(error_view())), m_ends(ends) {
    // Keys are let in only here, when `m_scene` and `m_ends` are both set.
    m_keydown.on();
    m_scene->get<TextView>("error_reason").setText(reason);
    auto& repair = m_scene->get<Button>("error_repair_btn");
    repair.setFocus(true);
    repair.setOnClick({this, &ErrorScreen::repair});
}

void ErrorScreen::onKeyDown(KeyAction key) {
    // Other keys, BACK among them, do nothing here.
    if (key == OK_KEY) repair();
}

void ErrorScreen::repair() {
    if (m_ends) {
        System::exit();
    } else {
        System::restart();
    }
}

}  // namespace xq
