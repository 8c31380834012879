/*
 * Builds the widget tree of the room as a description with fixed positions on a 1920 by 1080
 * picture. Both seats come from one model and differ by the prefix of their node names. Those
 * names are a contract: `SeatPanel` and `Room` look the widgets up by them, so a renamed node has
 * to be renamed there too.
 */
#include "screens/room/room_view.h"

#include <fmt/core.h>

#include "base/game_config.h"
#include "dialogs/user_info_dialog.h"
#include "online/user.h"
#include "rules/chess_config.h"

namespace xq {
namespace {

using namespace layout;

constexpr Color CLOCK_INK{255, 236, 190};

// Makes one mark for each entry of `PIECE_KINDS`, in that order. `SeatPanel` relies on it: its
// slot 0 shows the first kind in the node `chess1`. The red pictures are placeholders until
// captures are shown.
Children capturedMarks(std::string_view seat) {
    Children marks;
    for (const PieceKind kind : PIECE_KINDS) {
        // `marks` grows with each round, so its size serves as the index. The first mark is number
        // 1 at x = 8, the second number 2 at x = 62; at 50 wide, they stand 4 apart.
        const std::string name = fmt::format("{}_chess{}", seat, marks.size() + 1);
        const std::string sample = piece_resource_id(pieceCode(SIDE_RED, kind)).value() + "_dead.png";
        // clang-format off
        marks.push_back(image(name + "_pc", sample, {
            image(name + "_num", "drawable/num_2.png").at(30, -8).size(22, 28),
        }).at(8 + 54.0 * static_cast<double>(marks.size()), 14).size(50, 50));
        // clang-format on
    }
    return marks;
}

// The name text has to stay a child of the portrait's background, because `SeatPanel` centres
// names by the parent's width. The icon has to stay a direct child of the model, whose position
// becomes the offset of its tip. The model is 392 wide, so a seat placed at x = 80 ends at 472,
// where the board's picture begins.
Layout seatModel(std::string_view seat) {
    const auto named = [&](std::string_view name) { return fmt::format("{}_{}", seat, name); };
    const auto clock = [&](std::string_view name) {
        return text(named(name), "0:0").size(96, 40).font(30).centered().color(CLOCK_INK);
    };
    // clang-format off
    return view(named("model"), {
        image(named("user_icon_bg"), "drawable/user_head_bg.png", {
            text(named("user_name")).at(0, 186).size(181, 50).font(34).centered().color(kWhite),
        }).size(181, 181).grid(32),
        image(named("user_icon"), User::MAN_ICON).at(8, 8).size(165, 165),
        image(named("turn"), "drawable/turn_bg.png", {
            image(named("turn_icon"), "drawable/turn_icon.png").at(24, 13),
        }).at(196, 0),
        image(named("timeframe_bg"), "drawable/room_timeframe_bg.png", {
            image(named("timeout1_img"), "drawable/timeout1_texture.png").at(10, 10),
            clock("timeout1_text").at(92, 10),
            image(named("timeout2_img"), TIMEOUT2_IMG_FILE).at(10, 54),
            clock("timeout2_text").at(92, 54),
        }).at(192, 76).size(200, 104).grid(20),
        image(named("chessframe_bg"), "drawable/room_chessframe_bg.png", capturedMarks(seat))
            .at(0, 244).size(392, 74).grid(20),
    });
    // clang-format on
}

// Rows count from 0 and are 124 apart: row 0 lies at y = 222 and row 5 at 842, within the menu
// background that spans 190 to 960.
Layout menuButton(int row, std::string_view name, std::string_view picture) {
    return button(name, picture).at(1579, 222 + 124 * row);
}

}  // namespace

// The whole tree starts hidden, so whoever builds it has to show it. The two ready pictures lie on
// the board and not in the seat models, yet carry the seat prefix, since `SeatPanel` looks them up
// like its other nodes.
Layout room_view() {
    // clang-format off
    return view("room_view", {
        image("room_bg", "drawable/room_bg.png").size(1920, 1080),
        image("room_decoration", "drawable/room_decoration.png").at(96, 900),
        view("board", {
            image("board_bg", "drawable/board_bg.png").at(472, 0).size(1016, 1080),
            image("up_user_ready_img", "drawable/room_ready_img.png").at(860, 230),
            image("down_user_ready_img", "drawable/room_ready_img.png").at(860, 750),
            button("down_user_start_btn", "drawable/room_start_btn.png").at(778, 480),
        }),
        image("room_time_bg", "drawable/room_time_bg.png", {
            text("room_time").size(180, 64).font(36).centered().color(CLOCK_INK),
        }).at(1610, 58),
        // Each portrait and its clocks end just above that player's chat bubble.
        seatModel("up").at(80, 58),
        seatModel("down").at(80, 568),
        view("room_menu", {
            image("room_menu_bg", "drawable/room_menu_bg.png").at(1555, 190).size(290, 770).grid(20),
            menuButton(0, "room_menu_leave", "drawable/room_leave_btn.png"),
            menuButton(1, "room_menu_setting", "drawable/room_setting_btn.png"),
            menuButton(2, "room_menu_chat", "drawable/room_chat_btn.png"),
            menuButton(3, "room_menu_undo", "drawable/room_menu_undo_btn.png"),
            menuButton(4, "room_menu_draw", "drawable/room_menu_draw_btn.png"),
            menuButton(5, "room_menu_surrender", "drawable/room_menu_surrender_btn.png"),
        }),
        user_info_dialog_view("up_user_info_"),
        user_info_dialog_view("down_user_info_"),
    }).hidden();
    // clang-format on
}

}  // namespace xq
