/*
 * Tests the dialogs around an online table: the result of a game, the menu for leaving, the card
 * of a player and the search for an opponent. The room is a fake that writes its calls into
 * `heard` beside each dialog's "closed", so the lists check order as well as content. The search
 * also needs a connected hall socket, whose packets are read at the other end.
 */
#include "dialogs/account_dialog.h"
#include "dialogs/console_online_dialog.h"
#include "dialogs/dialog_test.h"
#include "dialogs/match_dialog.h"
#include "dialogs/user_info_dialog.h"
#include "online/hall/hall_socket.h"

namespace xq::test {
namespace {

User rival() {
    User user;
    user.setName("对手");
    user.setSex(SEX_WOMAN);
    user.setTitle("棋士");
    user.setScore(900);
    user.setPoint(-8);
    user.setWintimes(5);
    user.setLosetimes(15);
    user.setStatus(STATUS_PLAYER_COMING);
    return user;
}

class Account : public DialogTest {
protected:
    Account() {
        room.opponent = rival();
        me().setFlag(FLAG_BLACK);
        me().setPoint(15);
    }

    Owned<AccountDialog> dialog = make<AccountDialog>(room);
};

TEST_F(Account, TellsTheResultFromTheLocalPlayersSide) {
    // The local player is black, so red's win is shown as a loss.
    for (const auto& [winner, result] :
         {std::pair{FLAG_NONE, "draw"}, {FLAG_BLACK, "win"}, {FLAG_RED, "lose"}}) {
        dialog->show(winner);
        EXPECT_EQ(contentOf("account_result_img"), std::string("drawable/account_") + result + "_img.png");
        EXPECT_THAT(takeSounds(), ElementsAre(std::string("audio_over_") + result));
    }
    EXPECT_EQ(contentOf("account_user_point"), "+15");
    EXPECT_EQ(contentOf("account_player_point"), "-8");
    EXPECT_EQ(contentOf("account_player_score"), "积分：900");
    EXPECT_EQ(contentOf("account_player_icon"), User::WOMAN_ICON);
}

TEST_F(Account, OkPlaysAgainAndBackCloses) {
    dialog->show(FLAG_RED);
    press(Ok);
    EXPECT_THAT(takeHeard(), ElementsAre("closed", "start"));

    dialog->show(FLAG_RED);
    // The 15 points of the first showing are gone once it has closed.
    EXPECT_EQ(contentOf("account_user_point"), "0");
    press(Back);
    EXPECT_THAT(takeHeard(), ElementsAre("marks", "closed"));
    EXPECT_FALSE(focus());
}

TEST_F(Account, NeedsAnOpponent) {
    room.opponent.reset();
    // Without an opponent nothing is shown, so the Ok finds no dialog and starts no game.
    dialog->show(FLAG_RED);
    press(Ok);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_THAT(takeSounds(), IsEmpty());
    EXPECT_THAT(heard, IsEmpty());
}

using LeaveMenu = DialogTest;

TEST_F(LeaveMenu, ClosesBeforeTheRoomActs) {
    const auto menu = make<ConsoleOnlineDialog>(room);
    const std::pair<std::vector<Key>, Lines> cases[] = {
        {{Ok}, {"closed", "toOnline"}},
        {{Down, Ok}, {"closed", "exit"}},
        {{Down, Down, Ok}, {"closed"}},
        {{Back}, {"closed"}},
    };
    for (const auto& [keys, expected] : cases) {
        menu->show();
        for (const Key key : keys) press(key);
        EXPECT_EQ(takeHeard(), expected);
    }

    menu->show();
    // A touch beside the menu leaves it open, or the exit button could not be tapped next.
    tap({100, 100});
    tapNamed("console_online_exit_btn");
    EXPECT_THAT(heard, ElementsAre("closed", "exit"));
}

class Card : public DialogTest {
protected:
    // The card is made from a part of the scene, so the scene is declared first and destroyed
    // last.
    Scene scene{layout::view("room", {user_info_dialog_view("up_")})};
    Owned<UserInfoDialog> card = make<UserInfoDialog>(scene.get("up_dialog"), "up_");
    User opponent = rival();
};

TEST_F(Card, ShowsThePlayerUntilOkBackOrATouchOutside) {
    // 5 wins out of 5 + 15 + 0 games make 25%.
    card->show(&opponent);
    EXPECT_THAT(texts(), ElementsAre("对手(Andriod)", "性别：女", "排名：...", "积分：900", "称号：棋士",
                                     "胜率：25%", "战绩：5胜/15败/0和"));
    const Rect panel = findNamed("up_dialog_bg").value().rect;
    press({Up, Right});
    tap(panel.center());
    EXPECT_THAT(heard, IsEmpty());
    // The left edge itself already counts as outside.
    tap({panel.x, panel.center().y});

    for (const Key key : {Ok, Back}) {
        card->show(&opponent);
        // The second press finds the card closed, so each key adds just one "closed" to that of
        // the touch.
        press(key, 2);
    }
    EXPECT_THAT(heard, ElementsAre("closed", "closed", "closed"));
}

TEST_F(Card, OnlyTheLocalPlayerNeedsNoSeat) {
    opponent.setStatus(STATUS_PLAYER_LOGIN);
    card->show(&opponent);
    card->show(nullptr);
    EXPECT_FALSE(card->isShowing());
    card->show(&me());
    EXPECT_TRUE(card->isShowing());
}

class Match : public DialogTest {
protected:
    // The address must be set before open(). The last call drops the packets sent on connecting,
    // so that a test sees only those of its dialog.
    Match() {
        me().setLadderServerDomain("127.0.0.1");
        me().setLadderServerPort(hall.port());
        HallSocket::open();
        EXPECT_TRUE(hall.accept());
        EXPECT_TRUE(waitForIo(HallSocket::isConnected));
        sent();
    }

    Lines sent() { return sentBy(HallSocket::getSocket(), hall); }

    PacketPeer hall;
    Owned<MatchDialog> dialog = make<MatchDialog>(room);
};

TEST_F(Match, OkCancelsAndBackDoesNot) {
    dialog->show(5);
    press({Back, Down, Left});
    EXPECT_TRUE(pointsAt("match_cancel_btn"));
    press(Ok);
    // Longer than the 5 + 2 seconds after which a search gives up: a cancelled one must not fail
    // later.
    advance(10s);
    EXPECT_THAT(heard, ElementsAre("offerStart", "closed"));
    EXPECT_THAT(sent(), ElementsAre("8/0"));
    EXPECT_EQ(me().getStatus(), STATUS_PLAYER_LOGIN);
}

TEST_F(Match, GivesUpTwoSecondsAfterTheMatchingTime) {
    // Without a number the search takes 10 seconds, so it gives up after 12. The two steps look
    // 100 ms before and 100 ms after the limit.
    for (const auto& [seconds, limit] : {std::pair{std::optional<int>(), 12s}, {3, 5s}}) {
        dialog->show(seconds);
        advance(limit - 100ms);
        EXPECT_TRUE(dialog->isShowing());
        advance(200ms);
        EXPECT_THAT(takeHeard(), ElementsAre("offerStart", "closed"));
        EXPECT_THAT(sent(), ElementsAre("8/0"));
        acknowledge("匹配棋局失败，请检查网络，稍候再试！");
        EXPECT_FALSE(focus());
    }
}

TEST_F(Match, TheOkThatClosesTheFailureBoxCanStartANewMatch) {
    // Acts as a start button: the Ok that closes the box also shows the dialog again, and the same
    // press must not cancel the new search.
    Registration startButton{Event::KeyDown, {&owner, [this] { dialog->show(); }}};
    startButton.on();
    dialog->show(1);
    advance(4s);
    acknowledge("匹配棋局失败，请检查网络，稍候再试！");
    EXPECT_TRUE(pointsAt("match_cancel_btn"));
}

TEST_F(Match, DrainsFromTheTopAndStartsWholeAgain) {
    dialog->show(8);
    const Point middle = findNamed("match_front_img").value().rect.center();
    // Both points lie 70 left of the middle, one 25 above it and one 25 below.
    const Point upper = middle - Point{70, 25};
    const Point lower = middle + Point{-70, 25};
    const std::pair whole{pixel(upper), pixel(lower)};
    advance(5s);
    EXPECT_NE(pixel(upper), whole.first);
    EXPECT_EQ(pixel(lower), whole.second);

    dialog->dismiss();
    // Dismissing ends the search without a packet, and no time-out follows.
    advance(10s);
    EXPECT_THAT(sent(), IsEmpty());
    dialog->show(8);
    EXPECT_EQ(pixel(upper), whole.first);
}

}  // namespace
}  // namespace xq::test
