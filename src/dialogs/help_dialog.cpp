/*
 * Shows a fixed page of rules: the constructor builds the panel and fills its scroll view once
 * from the `RULES` table. Opening and closing the dialog later leaves that content untouched.
 */
#include "dialogs/help_dialog.h"

#include <array>
#include <string_view>

#include "dialogs/parts.h"
#include "ui/widgets.h"

namespace xq {
namespace {

constexpr Rect PANEL{351, 28, 1250, 1024};
// At a font size of 30, a line takes 1156 / 30 = 38 full-width characters, with 16 units to spare.
// Changing either number changes where the rules wrap, and so how many lines they need.
constexpr double TEXT_WIDTH = 1156;
constexpr int FONTSIZE = 30;
// Has to match the number of entries in `RULES`: more entries do not compile, and fewer leave
// empty rows at the end.
constexpr int CHESS_NUM = 7;
constexpr Color HEADING_INK{255, 128, 64};

// Both views point at string literals, which live as long as the program.
struct Rule {
    std::string_view piece;
    std::string_view moves;
};

// A remote cannot scroll these, so together they must keep to thirteen lines of 38 characters.
constexpr std::array<Rule, CHESS_NUM> RULES{{
    {"帅(将):",
     "只能在九宫内活动，每步沿横线或竖线走一格。帅与将不能在同一条竖线上直接对面，两者之间必须有棋子相隔。"},
    {"士:", "只能在九宫内活动，每步沿斜线走一格，可进可退。"},
    {"相(象):",
     "每步沿对角线走两格，俗称“象走田”，只能在己方一侧活动，不能过河。“田”字中心有棋子时不能走，俗称“塞象眼”"
     "。"},
    {"马:",
     "每步先直走一格，再斜走一格，俗称“马走日”。直走的方向上紧挨着别的棋子时，就不能往那边走，俗称“蹩马腿”"
     "。"},
    {"车:", "沿横线或竖线直走，只要没有棋子阻挡，格数不限。"},
    {"炮:", "不吃子时走法与车相同；吃子时中间必须恰好隔着一个棋子，敌我均可。"},
    {"兵(卒):", "过河前每步只能向前走一格；过河后还可以向左或向右走一格，但永远不能后退。"},
}};

Layout help_dialog_view() {
    using namespace layout;
    // clang-format off
    return view("help_dialog_view", {
        parts::backdrop("help_view_bg"),
        image("help_content_bg", "drawable/dialog_bg.png").at(PANEL.x, PANEL.y),
        image("help_title_view", "drawable/help_title.png").at(696, 48),
        scrollView("help_content_view").at(401, 177).size(TEXT_WIDTH, 820),
        parts::backHint("help_back", PANEL),
    });
    // clang-format on
}

}  // namespace

HelpDialog::HelpDialog() : Dialog(help_dialog_view()) {
    closeOnTouchOutside(get("help_content_bg"));
    initContentView();
}

// Adds a title, then a heading and a paragraph for each rule, in table order.
void HelpDialog::initContentView() {
    ScrollView& content = get<ScrollView>("help_content_view");
    content.emplaceChild<Text>("游戏规则介绍", Size{},
                               TextStyle{.fontSize = FONTSIZE + 2, .color = HEADING_INK});
    for (const Rule& rule : RULES) {
        content.emplaceChild<Text>(rule.piece, Size{}, TextStyle{.fontSize = FONTSIZE, .color = HEADING_INK});
        // The paragraph gets a fixed width to wrap in, while the headings above have no set size.
        content.emplaceChild<TextView>(rule.moves, Size{TEXT_WIDTH, 0},
                                       TextStyle{.fontSize = FONTSIZE, .color = parts::PALE_GOLD});
    }
}

}  // namespace xq
