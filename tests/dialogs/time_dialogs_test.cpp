/*
 * Drives the two dialogs in which the clocks of a game are proposed and answered, and compares the
 * exact packets that reach a local server. The base fixture seats the user and connects the room's
 * socket before a derived fixture makes its dialog, so that whatever the dialog sends can be read
 * back through sent(). The countdowns are driven by advance().
 */
#include <fmt/core.h>

#include "dialogs/dialog_test.h"
#include "dialogs/time_pick_dialog.h"
#include "dialogs/time_set_dialog.h"
#include "wire/commands.h"

namespace xq::test {
namespace {

class AtTable : public DialogTest {
protected:
    AtTable() {
        me().setTid(room.getTid());
        me().setSeatID(2);
        room.socket.setOnEvent({&owner, [this] { m_connected = true; }});
        room.socket.open("127.0.0.1", m_server.port());
        EXPECT_TRUE(m_server.accept());
        EXPECT_TRUE(waitForIo([this] { return m_connected; }));
    }

    // Lines are handed out once: the countdown test makes the dialog leave twice and gets a single
    // leave command from each call.
    Lines sent() { return sentBy(room.socket, m_server); }
    std::string countdown() { return contentOf("time_set_time_text"); }

private:
    PacketPeer m_server;
    bool m_connected = false;
};

class TimeSet : public AtTable {
protected:
    TimeSet() { dialog->show(); }

    void fill(std::string_view field, const std::string& text) {
        tapNamed(field);
        submitText(text);
    }

    /// Minutes and seconds of the three rows.
    void fillRows(const TimeControl& times) {
        int row = 0;
        for (const int seconds : {times.gameTime, times.stepTime, times.readSeconds}) {
            // The first format advances the row and the second reuses it. 299 seconds become 4 and
            // 59; the hour fields are left as they are.
            fill(fmt::format("timeout{}_min", ++row), std::to_string(seconds / 60));
            fill(fmt::format("timeout{}_seconds", row), std::to_string(seconds % 60));
        }
    }

    Owned<TimeSetDialog> dialog = make<TimeSetDialog>(room);
};

TEST_F(TimeSet, ProposesWhatWasEnteredAndOffersItAgain) {
    enter("8");
    press(Right, 5);
    EXPECT_TRUE(pointsAt("timeout2_seconds"));
    enter("59");
    press({Back, Up, Up, Up, Up, Up, Up, Ok});
    // 8 hours and the 20 minutes already there make 28800 + 1200 = 30000 seconds; 2 minutes and 59
    // seconds make 179.
    EXPECT_THAT(sent(), ElementsAre("279/2 7 2 30000 179 60"));
    EXPECT_THAT(heard, ElementsAre("closed"));

    dialog->show();
    EXPECT_EQ(contentOf("timeout1_hour"), "8");
}

TEST_F(TimeSet, ABadEntryIsRefusedAndReplaced) {
    constexpr std::string_view LENGTH = "请输入二位以内有效数字！";
    constexpr std::string_view HOURS = "您的输入有误，请输入大于等于0且小于等于8的数字！";
    constexpr std::string_view SIXTY = "您的输入有误，请输入大于等于0小于60的数字！";
    const struct {
        const char* field;
        const char* entered;
        std::string_view message;
        const char* left;
    } cases[] = {
        {"timeout1_min", "60", SIXTY, "0"},     {"timeout1_min", "10000", LENGTH, "20"},
        {"timeout3_min", "五", LENGTH, "1"},    {"timeout2_hour", "9", HOURS, "0"},
        {"timeout2_seconds", "-1", SIXTY, "0"}, {"timeout2_min", "ab", SIXTY, "0"},
    };
    // Length is checked before range. A length error brings the field's default back, 20 even
    // though the case before had left 0, while a range error leaves 0. The lone Chinese character
    // takes three bytes in UTF-8 and fails on length; "ab" and "-1" get as far as the range.
    for (const auto& each : cases) {
        fill(each.field, each.entered);
        acknowledge(each.message);
        EXPECT_EQ(contentOf(each.field), each.left);
        EXPECT_EQ(findNamed(each.field).value().rect.width, 100);
        EXPECT_TRUE(pointsAt(each.field));
    }
}

TEST_F(TimeSet, BadTotalsAreRefusedAndBringTheDefaultsBack) {
    constexpr std::string_view ORDER = "你的读秒大于步时，或者步时大于局时，请重新设置！！！";
    const std::pair<TimeControl, std::string_view> cases[] = {
        {{299, 29, 29}, "您的局时小于5分钟，请重新设置！！！"},
        {{300, 29, 29}, "您的步时小于30秒，请重新设置！！！"},
        {{300, 30, 29}, "您的读秒小于30秒，请重新设置！！！"},
        {{300, 30, 31}, ORDER},
        {{300, 301, 30}, ORDER},
    };
    for (const auto& [times, message] : cases) {
        fillRows(times);
        tapNamed("time_set_sure_btn");
        acknowledge(message);
        // The minimums are checked in the order game, step, reading time, so 299/29/29 is refused
        // for its first value. Times refused for their order stay in room.time; those below a
        // minimum do not.
        EXPECT_EQ(room.time, message == ORDER ? times : TimeControl{});
    }
    fillRows({300, 30, 30});
    tapNamed("time_set_sure_btn");
    EXPECT_THAT(sent(), ElementsAre("279/2 7 2 300 30 30"));

    dialog->show();
    EXPECT_EQ(contentOf("timeout1_min"), "20");
}

TEST_F(TimeSet, TheCountdownLeavesTheTableAndTakesBoxAndEditorAlong) {
    const std::string leave = fmt::format("{}/0 7 2", int{CLIENT_MSG_LEAVE});
    fill("timeout1_min", "99");
    // The display reaches 0 after 60 seconds, but the leave command follows within the next one.
    // The box about the refused 99 is still open then and has to go too.
    advance(60s + 100ms);
    EXPECT_EQ(countdown(), "0");
    EXPECT_THAT(sent(), IsEmpty());
    advance(1s);
    EXPECT_THAT(sent(), ElementsAre(leave));
    EXPECT_THAT(texts(), IsEmpty());

    dialog->show();
    EXPECT_EQ(countdown(), "60");
    press(Ok);
    advance(62s);
    EXPECT_FALSE(engine().textInput());
    EXPECT_THAT(sent(), ElementsAre(leave));
}

class TimePick : public AtTable {
protected:
    void propose(const TimeControl& times) {
        dialog->setTime(times);
        dialog->show();
    }

    Owned<TimePickDialog> dialog = make<TimePickDialog>(room);
};

TEST_F(TimePick, AnswersWithTimesThatMeetTheMinimums) {
    propose({3725, 120, 60});
    EXPECT_THAT(texts(), ElementsAre("1:02:05", "0:02:00", "0:01:00", "60"));
    press({Back, Ok});
    EXPECT_THAT(sent(), ElementsAre("279/4 7 2 1 3725 120 60"));

    propose({200, 10, ERROR_NUMBER});
    press({Right, Ok});
    EXPECT_THAT(sent(), ElementsAre("279/4 7 2 0 300 30 30"));
}

TEST_F(TimePick, ClosesWithoutAnAnswerWhenTheTimeIsUp) {
    propose({1200, 120, 60});
    advance(30s);
    dialog->dismiss();
    // Showing the dialog again must start a full countdown; the 30 seconds left of the first one
    // would close it halfway.
    propose({1200, 120, 60});
    advance(60s + 100ms);
    EXPECT_EQ(countdown(), "0");
    advance(5s);
    EXPECT_THAT(heard, ElementsAre("closed", "closed"));
    EXPECT_THAT(sent(), IsEmpty());
}

}  // namespace
}  // namespace xq::test
