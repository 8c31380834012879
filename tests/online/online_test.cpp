/*
 * Gives the online tests a logged-in player and turns the app's calls into short notes that can be
 * compared. The constructor logs in with a fixed account and then switches the listening on;
 * onCall puts a call's name and its datum into heard.
 */
#include "online/online_test.h"

#include "base/host_names.h"
#include "core/dict.h"
#include "core/host_call.h"
#include "online/hall/hall_messages.h"
#include "online/http/php_info.h"
#include "online/room/game_messages.h"
#include "online/room/reply.h"

namespace xq::test {
namespace {

// Tests rely on these values: mid 1001 appears as 000003e9 in packets, svid 17 as 0011, and K3y
// goes into the signatures.
constexpr std::string_view ACCOUNT = R"({"aUser": {
    "mid": "1001", "mnick": "abcdefghij", "level": 4, "sex": 2, "money": 77, "score": 1200, "wintimes": 5,
    "losetimes": 6, "drawtimes": 7, "tid": 0, "svid": 17, "middle": "/a", "designation": "棋士", "sitemid": "s1",
    "rank": 9, "LadderServerDomain": "127.0.0.1", "LadderServerPort": 1, "usertype": 1, "mtkey": "K3y"}})";

// The text starts with a blank because it is put straight behind the call's name, as in
// online_match_event 0.
std::string datumOf(const CallMessage& message) {
    if (const auto* code = message.as<int>()) return fmt::format(" {}", *code);
    if (const auto* reply = message.as<Reply>()) return fmt::format(" reply {}", toInt(*reply));
    if (const auto* tip = message.as<ServerNotice>()) {
        return fmt::format(" type {} {}", toInt(tip->type), tip->msg.value_or("none"));
    }
    if (const auto* away = message.as<AbsenceNotice>()) {
        return fmt::format(" table {} time {} player {}", away->tid, away->time, away->uid);
    }
    if (const auto* counts = message.as<PlayerCounts>()) {
        const auto text = [](std::optional<int> count) { return count ? std::to_string(*count) : "?"; };
        return fmt::format(" {}/{}/{}", text(counts->freeNum), text(counts->tenNum), text(counts->twentyNum));
    }
    // A type not handled above still leaves a mark in the note, so that a comparison fails instead
    // of overlooking it.
    return message.data.has_value() ? " with an unknown datum" : "";
}

}  // namespace

std::string describe(const User& user) {
    return fmt::format("#{} {} {} '{}' score {} ({}) level {} money {} rank {} {}", user.getUid(),
                       user.getName(), user.getSexString(), user.getTitle(), user.getScore(), user.getPoint(),
                       user.getLevel(), user.getMoney(), user.getRank(), user.getGrade());
}

OnlineTest::OnlineTest(const AppOptions& options) : EngineTest(options) {
    PhpInfo::getInstance().setPlatform(PhpInfo::ZAVIK, PhpInfo::SID_TV, PhpInfo::TYPE_YOUKE);
    me().login(json::decode_node(ACCOUNT));
    // Clears a download that the login may have asked for, so that a test's own takeDownload does
    // not find it.
    takeDownload();
    m_calls.on();
}

std::string OnlineTest::takeDownload() {
    const std::string parameter = dict(kDownLoadImage).getString("DownLoadImage_parm").value_or("");
    HostCall(kDownLoadImage).discard();
    return parameter;
}

void OnlineTest::onCall(const CallMessage& message) {
    // Downloads are looked at through takeDownload and the back key comes from the test itself, so
    // neither is noted.
    const bool fromHost = message.name == kDownLoadImage || message.name == kBackKey;
    if (!fromHost) heard.note("{}{}", message.name, datumOf(message));
}

}  // namespace xq::test
