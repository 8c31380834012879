// Replies of the HTTP API into the game, by the route of either platform. The input is a letter for the
// platform, the status, a line break and the body. The body answers a login, and then the announcements.

#include "base/text.h"
#include "base/utf8.h"
#include "online/http/http_manager.h"
#include "online/http/php_interface.h"
#include "online/user_info.h"
#include "support/headless_app.h"
#include "support/outside.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

// Makes the login request and keeps its outcome until check() looks at it.
class Caller : public Object {
public:
    void logIn() {
        HttpManager::getInstance().post(
            {.url = PhpInfo::develop, .method = "hall_GuestZhLogin"},
            ICallBack::either({this, &Caller::onReply}, {this, &Caller::onError}));
    }

    // Called after both answers. The counter must be exactly 1, so a reply that is lost fails
    // here, and so does one reported both as a reply and as an error.
    void check(bool& granted) const {
        require(m_outcomes == 1, "a request has one outcome");
        granted = m_granted;

        const UserInfo& user = UserInfo::getInstance();
        for (const std::string& text : {user.getName(), user.getTitle(), user.getGrade(), user.getRate(),
                                        user.getUsertype(), PHPInterface::noticeInfo()}) {
            require(utf8::isValid(text), "what is shown is UTF-8");
        }
        // Builds a request as the game would send it next. Its signature must hold even if the
        // login's reply gave an odd key or none.
        const json::json_node next = json::decode_node(HttpManager::getMethodData("next"));
        require(wire::hasValidSignature(next), "the next request can be signed with the key that was given");
    }

private:
    // Whatever was parsed must survive being written and parsed again. Only then is the flag read,
    // and only a granted reply reaches login(), so a refused one leaves the user as before.
    void onReply(const json::json_node& reply) {
        ++m_outcomes;
        const std::string written = json::encode(reply);
        require(json::decode(written).has_value(), "what was read can be written");
        m_granted = PHPInterface::explainPHPFlag(reply).ok();
        if (m_granted) UserInfo::getInstance().login(reply["data"]);
    }

    void onError(std::string_view /*message*/) { ++m_outcomes; }

    int m_outcomes = 0;
    bool m_granted = false;
};

}  // namespace

bool run(std::string_view input) {
    // The search starts behind the platform's letter. An empty input has no line break to find and
    // ends here, so input[0] exists below. In "a200\n{}" the break is at 4, the status is the
    // three characters from 1, and the body starts at 5.
    const std::size_t lineEnd = input.find('\n', 1);
    if (lineEnd == input.npos) return false;
    // A status that is not a number stands for a request that never got through: a network error
    // with status 0.
    const std::optional<int> status = parseNumber(input.substr(1, lineEnd - 1));
    const platform::HttpResponse response{
        .error = status ? platform::HttpError::None : platform::HttpError::Network,
        .status = status.value_or(0),
        .body = std::string(input.substr(lineEnd + 1))};
    const auto answerLatest = [&] { Outside::get().reply(response); };

    // Any letter but w means Android.
    HeadlessApp app(input[0] == 'w' ? kPlatformWin32 : kPlatformAndroid);
    // Each request has to be made before it can be answered, as answerLatest() replies to the
    // newest one. The announcements get the same response as the login.
    app.call(&Caller::logIn);
    app.enter(answerLatest);
    app.enter(PHPInterface::getNotice);
    app.enter(answerLatest);

    bool granted = false;
    app.call(&Caller::check, granted);
    return granted;
}

// Each body is given once for each platform. The flag is a number in one and a string in the
// other, and the list of notices holds a number, a null and a bare true where objects with text
// belong.
std::vector<std::string> seeds() {
    const std::string login =
        R"({"flag":10000,"data":{"aUser":{"mid":"1001","mnick":"象棋爱好者","level":4,)"
        R"("sex":2,"money":7.5,"score":1200,"wintimes":5,"losetimes":6,"drawtimes":7,)"
        R"("tid":0,"svid":1,"middle":"http://a/1.png","designation":"棋士","sitemid":1,)"
        R"("rank":9,"LadderServerDomain":"a","LadderServerPort":1,"usertype":1,"mtkey":"K3"}}})";
    const std::string notices =
        R"({"flag":"40000","ret":[{"ncontent":"\u4f60好"},{"ncontent":1e3},null,true]})";
    return {"a200\n" + login, "w200\n" + login, "a200\n" + notices, "w200\n" + notices};
}

}  // namespace xq::fuzz
