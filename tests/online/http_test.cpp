/*
 * Checks the app's HTTP requests from the signature to the callback. An ordinary server answers
 * most of them at once, while those to the feedback address go to a byte server that stays silent
 * until a test answers, so that time-outs, aborts and replacements can be staged. The callbacks
 * set by post write the request's letter and its outcome into heard, and the tests compare these
 * notes. The Api tests run once for each platform; the rest cover signing without a login, stored
 * channels and result flags without a server.
 */
#include <algorithm>

#include "base/md5.h"
#include "core/game_cache_data.h"
#include "online/byte_peer.h"
#include "online/http/http_manager.h"
#include "online/http/php_interface.h"
#include "online/online_test.h"
#include "support/http_peer.h"
#include "ui/progress_dialog.h"

namespace xq::test {
namespace {

using json::json_node;

/// Each platform has its own way of carrying a request out.
class Api : public OnlineTest, public testing::WithParamInterface<std::string_view> {
protected:
    /// Requests to this address wait until the test answers them.
    static constexpr Endpoint HELD = PhpInfo::FEEDBACK_URL;

    Api() : OnlineTest({.platform = GetParam()}) {
        PhpInfo::getInstance().configure(
            {.apiHost = server.url("/"),
             .feedbackHost = fmt::format("http://127.0.0.1:{}", m_heldServer.port())});
        server.serve("", {.body = "[]"});
    }

    void post(const ApiRequest& request, const std::string& who, Object* listener = nullptr) {
        if (!listener) listener = &owner;
        // With an empty word the note repeats the message that the callback is given, such as
        // NetWorkError. Everything is captured by copy because the callbacks run after post has
        // returned.
        const auto noting = [&](std::string what) -> ICallBack::OnError {
            return {listener, [=, this](std::string_view message) {
                        heard.note("{} {}", who, what.empty() ? message : what);
                    }};
        };
        HttpManager::getInstance().post(
            request,
            {.onSuccessed = {listener,
                             [=, this](const json_node& reply) { heard.note("{} {}", who, encode(reply)); }},
             .onFailed = noting(""),
             .onJsonError = noting("no JSON"),
             .onNetWorkError = noting(""),
             .onAbort = {listener, [=, this] { heard.note("{} aborted", who); }}});
    }

    std::string outcome() {
        EXPECT_TRUE(waitForIo([this] { return !heard.empty(); }));
        return heard.take();
    }

    void answerHeld() {
        // The name versions stands near the end of the signed body, so seeing it means that the
        // request has arrived before the answer goes out.
        m_heldServer.takeUpTo(*this, "\"versions\"");
        m_heldServer.send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n[7]");
    }

    HttpPeer server;

private:
    BytePeer m_heldServer;
};

INSTANTIATE_TEST_SUITE_P(, Api, testing::Values(kPlatformAndroid, kPlatformWin32),
                         [](const auto& each) { return std::string(each.param); });

// Each plain value is signed behind kK3y, which is k and the account's mtkey, and keeps only its
// ASCII letters and digits: A_203_youke_zavik becomes A203youkezavik, 1.5 becomes 15, and true
// counts as 1. Names stand in alphabetical order, inside param too. The body sent keeps its text
// as given, with & and = unescaped.
TEST_P(Api, PostsTheSignedRequestUnencoded) {
    post({.url = PhpInfo::MODIFY_USERINFO,
          .method = "a.b_C",
          .data = json_node::object({{"text", "a&b=将 +1"}, {"on", true}, {"n", 1.5}})},
         "A");
    outcome();

    // Worked out by hand.
    const std::string signingText =
        "qapi=qkK3y2bid=qkK3yA203youkezavikmethod=qkK3yabCmid=qkK3y1001mtkey=qkK3yK3y"
        "param=qn=qkK3y15on=qtext=qkK3yab1sid=qkK3y203username=qkK3ymid0versions=qkK3y100";
    const HttpPeer::Request request = server.takeRequest().value();
    EXPECT_EQ(request.method + " " + request.path, "POST /chess_android/application/?m=core&p=modify");
    EXPECT_EQ(request.body,
              R"(api={"api":"2","bid":"A_203_youke_zavik","method":"a.b_C","mid":"1001","mtkey":"K3y",)"
              R"("param":{"n":1.5,"on":true,"text":"a&b=将 +1"},"sid":"203","sig":")" +
                  md5(signingText) + R"(","username":"mid0","versions":"1.0.0"})");
}

// null and 5 are valid JSON but neither object nor array, and are reported like broken text. A
// status of 500 counts as a network error even with a readable body.
TEST_P(Api, ReportsEachKindOfReply) {
    const std::pair<HttpPeer::Reply, const char*> cases[] = {
        {{.body = R"({"flag":10001})"}, R"(A {"flag":10001})"},
        {{.body = "[]"}, "A []"},
        {{.body = ""}, "A no JSON"},
        {{.body = "null"}, "A no JSON"},
        {{.body = "5"}, "A no JSON"},
        {{.body = "{\"\xff"}, "A no JSON"},
        {{.status = 500, .body = "[]"}, "A NetWorkError"},
    };
    for (const auto& [reply, expected] : cases) {
        server.serve("", reply);
        post({.url = PhpInfo::develop, .tips = "Wait"}, "A");
        EXPECT_TRUE(showsText("Wait"));
        EXPECT_EQ(outcome(), expected);
        EXPECT_FALSE(showsText("Wait"));
    }

    PhpInfo::getInstance().configure({.apiHost = "nonsense://"});
    post({.url = PhpInfo::develop}, "A");
    EXPECT_EQ(outcome(), "A NetWorkError");
}

TEST_P(Api, TimesOutOnceByTheNewestRequestsClock) {
    post({.url = HELD, .method = "a"}, "A");
    advance(5s);
    post({.url = HELD, .method = "a", .tips = "Wait"}, "B");
    // A is now 14.9 s old and has still not timed out, because B started the ten seconds anew at 5
    // s. The end comes by 15.1 s, and B alone hears of it.
    advance(9900ms);
    EXPECT_EQ(heard.take(), "");
    advance(200ms);
    EXPECT_EQ(heard.take(), "B NetWorkError");
    EXPECT_FALSE(showsText("Wait"));
    advance(20s);
    EXPECT_EQ(heard.take(), "");
}

TEST_P(Api, AnAbortedRequestStillReportsItsOutcome) {
    post({.url = HELD, .tips = "Wait"}, "A");
    press(Key::Back);
    // The abort tells the owner but does not take the request back, so the reply is still
    // delivered when it comes.
    EXPECT_EQ(heard.take(), "A aborted");
    answerHeld();
    EXPECT_EQ(outcome(), "A [7]");
}

TEST_P(Api, AReplacedRequestFailsToItsOwnOwnerAndLeavesTheCurrentOneAlone) {
    post({.url = PhpInfo::develop, .method = "same"}, "A");
    post({.url = PhpInfo::develop, .method = "other"}, "B");
    post({.url = HELD, .method = "same", .tips = "Wait"}, "C");
    // C supersedes both. B, under another method, is told onFailed although its reply was good,
    // while A shares its method with C and is not heard of at all.
    EXPECT_EQ(outcome(), "B onFailed");
    EXPECT_TRUE(showsText("Wait"));

    answerHeld();
    EXPECT_EQ(outcome(), "C [7]");
}

TEST_P(Api, AnOwnerThatIsGoneHearsNothing) {
    auto dialog = makeOwned<Object>();
    post({.url = PhpInfo::develop, .method = "a"}, "A", dialog.get());
    post({.url = PhpInfo::develop, .method = "b", .tips = "Wait"}, "B", dialog.get());
    dialog.reset();
    // Silence cannot be waited for. The closing of the dialog shows that a reply was handled, and
    // only then does an empty heard prove something.
    ASSERT_TRUE(waitForIo([this] { return !showsText("Wait"); }));
    EXPECT_EQ(heard.take(), "");
}

TEST_P(Api, AnnouncementsCanBeAskedForFromAReplyAndKeepTheirText) {
    EXPECT_EQ(PHPInterface::noticeInfo(), "暂无公告");
    server.serve("", {.body = R"({"ret":[{"ncontent":"a"},{"ntitle":"t"},{"ncontent":"b"}]})"});
    // getNotice is itself the success callback, so a second request is posted while the first
    // reply is being handled. The same body answers both, and its entry without ncontent is left
    // out.
    HttpManager::getInstance().post({.url = PhpInfo::CHECK_VERSION_URL},
                                    {.onSuccessed = {&owner, &PHPInterface::getNotice}});
    EXPECT_EQ(outcome(), "HALL_NOTICE_EVENT");
    EXPECT_EQ(PHPInterface::noticeInfo(), "a\nb");

    // Drops the version check; the request of getNotice is the second one.
    server.takeRequest();
    const HttpPeer::Request request = server.takeRequest().value();
    EXPECT_EQ(request.path, "/mobile/application/api.php");
    EXPECT_NE(
        request.body.find(R"("method":"notice.getList","mid":"1001","mtkey":"K3y","param":{"mid":1001})"),
        std::string::npos);

    server.serve("", {.body = R"({"ret":[]})"});
    // An empty list raises no event and keeps the old text, so the closing of this dialog is the
    // sign that the reply was handled.
    ProgressDialog::show("Wait", false);
    PHPInterface::getNotice();
    ASSERT_TRUE(waitForIo([this] { return !showsText("Wait"); }));
    EXPECT_EQ(heard.take(), "");
    EXPECT_EQ(PHPInterface::noticeInfo(), "a\nb");
}

TEST_P(Api, AnnouncementsAreTakenAsFarAsTheHallCanShowThem) {
    std::string many = R"({"ret":[)";
    for (int i = 0; i < 20'000; ++i) many += fmt::format(R"({}{{"ncontent":"第{}条公告"}})", i ? "," : "", i);
    const std::string longOne =
        R"({"ret":[{"ncontent":")" + std::string(10'000, 'x') + R"("},{"ncontent":"b"}]})";
    // The second reply lacks its closing brackets and still yields its first announcements. At
    // most 4096 bytes and 50 lines, which means 49 line breaks, are kept.
    for (const std::string& reply : {many + "]}", many, longOne}) {
        server.serve("", {.body = reply});
        PHPInterface::getNotice();
        EXPECT_EQ(outcome(), "HALL_NOTICE_EVENT");
        const std::string& text = PHPInterface::noticeInfo();
        EXPECT_LE(text.size(), 4096U);
        EXPECT_LE(std::ranges::count(text, '\n'), 49);
        EXPECT_TRUE(text.starts_with(reply == longOne ? "xxx" : "第0条公告\n第1条公告\n"))
            << text.substr(0, 20);
    }
}

TEST_P(Api, AnnouncementsAreReadFromTheFirst64KiBOfAReplyOfAnyLength) {
    // The long one is whole within 64 KiB, and cut short, so left out, in any reply that goes on after it.
    const auto reply = [](std::size_t size) {
        const std::string start = R"({"ret":[{"ncontent":"a"},{"ncontent":")";
        const std::string end = R"("}]})";
        return start + std::string(size - start.size() - end.size(), 'x') + end;
    };
    const struct {
        std::size_t size;
        bool announcesLength;
        std::string_view shown;
    } cases[] = {
        {64 << 10, true, "a\nxxxx"}, {(64 << 10) + 1, true, "a\nxxxx"},
        {(64 << 10) + 8, true, "a"}, {9 << 20, true, "a"},
        {9 << 20, false, "a"},
    };
    // 64 KiB are 65536 bytes. One byte more loses only the last brace, and the padded text is
    // still whole. Eight more lose the four characters of the end and four x, so that announcement
    // is cut and only a is left.
    for (const auto& [size, announcesLength, shown] : cases) {
        server.serve("", {.body = reply(size), .announcesLength = announcesLength});
        PHPInterface::getNotice();
        EXPECT_EQ(outcome(), "HALL_NOTICE_EVENT") << size;
        EXPECT_EQ(PHPInterface::noticeInfo().substr(0, 6), shown) << size;
        EXPECT_LE(PHPInterface::noticeInfo().size(), 4096U);
    }
}

using Identity = EngineTest;

// Without a login mtkey is empty, so the values follow a bare k where the signed request of a
// player has kK3y.
TEST_F(Identity, BeforeTheLoginAnUploadIsSignedWithoutAKey) {
    const std::string signingText =
        "qapi=qk2bid=qk0method=qkupmid=qk0mtkey=qkparam=quid=qk0sid=qk200username=qkmid0versions=qk100";
    EXPECT_EQ(json::decode_node(HttpManager::getMethodData("up"))["sig"].toString(), md5(signingText));
}

TEST_F(Identity, AnEmptyChannelIsTheStoredOneOrElseTheDefault) {
    PhpInfo& php = PhpInfo::getInstance();
    const auto choose = [&](const Channel& channel) {
        php.setPlatform(channel, PhpInfo::SID_TV, PhpInfo::TYPE_YOUKE);
        return fmt::format("{} {} {}", php.getAppid(), php.getAppKey(), php.getBid());
    };
    // No feedback host is given, so feedback goes to the API host, as the last check shows.
    php.configure({.apiHost = "http://api", .appKey = "mine"});

    EXPECT_EQ(choose(PhpInfo::EMPTY), "100320 mine A_203_youke_zavik");
    // The default is used but not stored. The explicit channel 7 is stored, which is why the same
    // empty choice gives 7 afterwards.
    EXPECT_EQ(GameCacheData::getInstance().getString("php_appid"), std::nullopt);
    EXPECT_EQ(choose({"7", "key", "_x"}), "7 key A_203_youke_x");
    EXPECT_EQ(choose(PhpInfo::EMPTY), "7 key A_203_youke_x");
    EXPECT_EQ(php.getFeedBackOSInfo(), "win32客户端版本:1.0.0#bid:A_203_youke_x");
    EXPECT_EQ(php.urlOf(PhpInfo::FEEDBACK_URL), "http://api/api/api.php");
}

// The flag may be a number or its digits as text. 10000.5 is not rounded to 10000 but ends as an
// unknown error, like a missing flag.
TEST(ResultFlag, IsANumberOrItsText) {
    const std::tuple<const char*, PhpResult::Outcome, const char*> cases[] = {
        {R"({"flag":10000})", PhpResult::Success, "返回成功"},
        {R"({"flag":"10004"})", PhpResult::Failure, "没有权限/封号"},
        {R"({"flag":40000})", PhpResult::NoNewerVersion, ""},
        {R"({"flag":10000.5})", PhpResult::Failure, "未知错误"},
        {"{}", PhpResult::Failure, "未知错误"},
    };
    for (const auto& [reply, outcome, message] : cases) {
        const PhpResult result = PHPInterface::explainPHPFlag(json::decode_node(reply));
        EXPECT_EQ(result.outcome, outcome) << reply;
        EXPECT_EQ(result.message, message);
    }
}

}  // namespace
}  // namespace xq::test
