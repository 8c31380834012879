/*
 * Checks the feedback dialog on two platforms, against the test server and, after script(),
 * against a peer with set replies. Each showing fetches the log, so a test waits for the reply
 * before it looks. The log is read back from the texts on the screen by their prefixes for
 * question and answer.
 */
#include "dialogs/feedback_dialog.h"

#include <span>

#include "dialogs/api_test.h"

namespace xq::test {
namespace {

constexpr const char* PENDING = "答：【您的反馈正在处理中...】";

class Feedback : public ApiTest {
protected:
    Feedback() { reopen(); }

    void reopen() {
        dialog->dismiss();
        dialog->show();
        awaitReply();
    }

    Lines log() {
        Lines lines = texts();
        std::erase_if(
            lines, [](const auto& line) { return !line.starts_with("问：") && !line.starts_with("答："); });
        return lines;
    }

    void send() { tapNamed("feedback_send_btn"); }

    /// As on a first opening: both hints, and a grey send button.
    bool isBlank() {
        const std::optional<Seen> button = findNamed("feedback_send_btn");
        return findText("请填写您宝贵的意见(必填)") && findText("感谢留下您的联系方式(选填)") && button &&
               button->color != kWhite;
    }

    Owned<FeedbackDialog> dialog = make<FeedbackDialog>();
};

TEST_P(Feedback, WhatWasSentIsListedOnceHoweverOftenItIsFetched) {
    const Lines expected{"问：岫澜中国象棋", "答：欢迎来到岫澜中国象棋！", "问：很好玩", PENDING};
    ASSERT_TRUE(isBlank());
    enter("很好玩");
    press(Down);
    enter("13900000000");
    press({Down, Ok});
    acknowledge("您的反馈成功！");
    // The new pair shows right after the message, below the server's greeting, without another
    // opening.
    EXPECT_EQ(log(), expected);
    EXPECT_FALSE(findText("很好玩") || findText("13900000000"));
    EXPECT_TRUE(isBlank());
    EXPECT_EQ(dialog->getCurrentIndex(), 1);
    press(Down);
    EXPECT_TRUE(pointsAt("feedback_concact_info_bg")) << "the first key after the message acts";

    reopen();
    reopen();
    EXPECT_EQ(log(), expected);
    // A new dialog has nothing listed from before, and must get the same lines from the server.
    dialog = make<FeedbackDialog>();
    reopen();
    EXPECT_EQ(log(), expected);
}

TEST_P(Feedback, NeedsATextAndLosesNoKeyAfterItsMessage) {
    press({Down, Down, Ok});
    acknowledge("请填写您的意见！");
    press(Back);
    EXPECT_FALSE(dialog->isShowing()) << "the first key after the message acts";
    reopen();

    press({Down, Down, Ok});
    acknowledge("请填写您的意见！");
    press(Up);
    EXPECT_TRUE(pointsAt("feedback_concact_info_bg"));
    press(Up);

    enter("ab");
    // Two letters do not enable the button, so the tap starts no request.
    send();
    EXPECT_FALSE(ProgressDialog::find()->isShowing()) << "the button is disabled";
}

TEST_P(Feedback, ClosedByATouchAfterItsMessageItDropsNoKeyOfTheNextShowing) {
    press({Down, Down, Ok});
    acknowledge("请填写您的意见！");
    // This point lies outside the panel, and a touch there closes the dialog.
    tap({100, 540});
    ASSERT_FALSE(dialog->isShowing());
    dialog->show();
    awaitReply();
    press(Down);
    EXPECT_TRUE(pointsAt("feedback_concact_info_bg"));
}

TEST_P(Feedback, CutsTheTextsToTheirLimits) {
    const std::string system = PhpInfo::getInstance().getFeedBackOSInfo();
    // The opening has already fetched from the real server, so the first request that the peer
    // gets is the feedback itself.
    script("{}");
    enter(repeated("棋", 150));
    send();
    awaitReply();
    const json::json_node first = takeParameters();
    // The limits are 144 characters for the text and 22 for the contact; the system's description
    // is added after the cut. Without a contact a fixed phrase takes its place.
    EXPECT_EQ(first["fwords"].toString(), repeated("棋", 144));
    EXPECT_EQ(first["fcontact"].toString(), "no concact!" + system);

    tapNamed("feedback_concact_info");
    submitText(repeated("1", 30));
    send();
    awaitReply();
    EXPECT_EQ(takeParameters()["fcontact"].toString(), repeated("1", 22) + system);
}

TEST_P(Feedback, ARefusedTextIsKept) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {R"({"ret":{"fid":0}})", 200, "您的反馈失败！"},
        {"<html>", 200, "您的反馈失败，稍候再试！"},
        {"{}", 503, "您的反馈失败，请检查网络，稍候再试！"},
    };
    // Entered once for all the cases: each round sends what the one before must have kept.
    enter("很好玩");
    for (const auto& [body, status, message] : cases) {
        script(body, status);
        send();
        acknowledge(message);
        EXPECT_TRUE(findText("很好玩"));
        EXPECT_EQ(log().size(), 2);
    }
}

TEST_P(Feedback, TheLogSkipsBrokenEntriesAndHoldsTheKeysWhileScrolled) {
    // The reply "ok" is shown as pending, the entry without a question and the bare 7 are left
    // out, and five more entries make the list long enough to scroll.
    script(
        R"({"ret":[{"msgtitle":"一","rptitle":"ok"},{"rptitle":"无题"},7,{"msgtitle":"二","rptitle":"谢谢"})" +
        repeated(R"(,{"msgtitle":"三"})", 5) + "]}");
    reopen();
    const Lines lines = log();
    EXPECT_THAT(std::span(lines).subspan(2, 4), ElementsAre("问：一", PENDING, "问：二", "答：谢谢"));

    const double top = findText("问：二").value().rect.y;
    // Up wraps to the log in slot 4, two Downs scroll by 50 each, and Right and Left change
    // nothing there.
    press({Up, Down, Down, Right, Left});
    EXPECT_EQ(findText("问：二").value().rect.y, top - 100);
    press(Up, 2);
    EXPECT_EQ(dialog->getCurrentIndex(), 4);
    press(Up);
    EXPECT_TRUE(pointsAt("feedback_send_btn"));
}

TEST_P(Feedback, AReplyForADialogThatIsGoneIsIgnored) {
    enter("很好玩");
    send();
    // The request is still under way here; its reply must bring up neither a message nor a log.
    dialog.reset();
    awaitReply();
    EXPECT_THAT(texts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Platforms, Feedback, testing::Values(kPlatformAndroid, kPlatformWin32));

}  // namespace
}  // namespace xq::test
