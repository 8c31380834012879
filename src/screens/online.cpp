/*
 * Builds the screen for choosing an online room and keeps its player counts and score up to date.
 * Loading lays out the cards, connects each button to enterRoom with its own game type, and asks
 * the hall for the counts. The answers come back as call messages, which MenuScreen delivers only
 * while this screen is in front.
 */
#include "screens/online.h"

#include <fmt/core.h>

#include "online/hall/hall_messages.h"
#include "online/hall/hall_socket.h"
#include "ui/text.h"

namespace xq {
namespace {

/// Stands in for a count that the hall has not told.
constexpr int UNKNOWN_COUNT = 200;

// The caption starts with the same number as UNKNOWN_COUNT, so a card reads alike before the
// counts arrive and when its own count is missing.
Layout roomCard(std::string_view name, std::string_view picture, std::string_view countName) {
    using namespace layout;
    // clang-format off
    return button(name, picture, {
        text(countName, "在线人数：200").at(50, 488).size(320, 56).font(34).centered().color(kWhite),
    });
    // clang-format on
}

}  // namespace

// The constructor hands these names to ChoiceScreen, and online_view builds the column from the
// same object, so the layout and the lookups cannot drift apart.
const Online::Column Online::COLUMN{.back = "online_back_btn",
                                    .icon = "online_user_icon",
                                    .name = "online_user_name_text",
                                    .score = "online_user_money",
                                    .help = "online_help_btn",
                                    .feedback = "online_feedback_btn"};

Layout Online::online_view() {
    using namespace layout;
    // clang-format off
    return view("online_view", {
        image("online_view_bg", "drawable/choice_bg.png").size(1920, 1080),
        image("online_title", "drawable/online_title.png").at(522, 56),
        view("online_content_view", {
            roomCard("online_primary_btn", "drawable/online_primary_bg.png", "online_primary_player_num")
                .at(132, 200),
            roomCard("online_middle_btn", "drawable/online_expert_bg.png", "online_middle_player_num")
                .at(592, 200),
            roomCard("online_expert_btn", "drawable/online_middle_bg.png", "online_expert_player_num")
                .at(1052, 200),
            button("online_quickstart_btn", "drawable/online_quickstart_btn.png").at(558, 850),
        }),
        COLUMN.layout("online_user_view", 200, 768),
    });
    // clang-format on
}

Online::Online() : ChoiceScreen(COLUMN) {}

bool Online::load() {
    State::load();
    // The scene must exist before the calls below, since addButton looks up each button in it by
    // name.
    build(online_view());
    addButton("online_primary_btn", {this, &Online::free_room_action});
    addButton("online_middle_btn", {this, &Online::ten_room_action});
    addButton("online_expert_btn", {this, &Online::twenty_room_action});
    addButton("online_quickstart_btn", {this, &Online::qucik_start_action});
    loadColumn();
    processer<HallNumQuery>().doRequest();
    return true;
}

void Online::resume() {
    ChoiceScreen::resume();
    // A score event sent while another screen was in front went unheard here, so the score is
    // shown afresh.
    showScore();
}

void Online::onDialogClosed() {
    ChoiceScreen::onDialogClosed();
    // One that still shows lay under the box that has closed, and holds what the player has written.
    if (m_feedback_dialog && !m_feedback_dialog->isShowing()) m_feedback_dialog.reset();
}

void Online::EventRespone(const CallMessage& message) {
    if (message.name == ONLINE_PLAYER_NUM_QUERY_EVENT) {
        // A message without PlayerCounts inside leaves the shown numbers as they are.
        if (const auto* counts = message.as<PlayerCounts>()) showCounts(*counts);
    } else if (message.name == HallSocket::ConnectFailed) {
        choiceBox().show(ChioceDialog::MODE_OK, HALL_CONNECTION_LOST);
    } else if (message.name == ONLINE_SCORE_EVENT) {
        showScore();
    }
}

// Each count is optional by itself. With freeNum at 35 and tenNum empty, the first card reads
// "35人在线" and the second "200人在线".
void Online::showCounts(const PlayerCounts& counts) {
    const auto show = [this](std::string_view name, std::optional<int> players) {
        get<Text>(name).setText(fmt::format("{}人在线", players.value_or(UNKNOWN_COUNT)));
    };
    show("online_primary_player_num", counts.freeNum);
    show("online_middle_player_num", counts.tenNum);
    show("online_expert_player_num", counts.twentyNum);
}

}  // namespace xq
