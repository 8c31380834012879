/*
 * Logs the player in as a guest and then checks whether this version may go online. httpRequest
 * asks the host to name the device; the identity handlers fill PhpInfo, which postLogin reads, so
 * they must set it before they post. An accepted login stores the user, starts the version check
 * and opens the hall socket. The passed check is remembered in UserInfo, and a forced update
 * leaves it unset. Messages to the player go through the hall's one question box, and only while
 * the hall is in front.
 */
#include "base/host_names.h"
#include "base/log.h"
#include "base/md5.h"
#include "core/host_call.h"
#include "core/system.h"
#include "online/hall/hall_socket.h"
#include "online/http/http_manager.h"
#include "online/http/php_interface.h"
#include "online/user_info.h"
#include "screens/hall/hall.h"

namespace xq {
namespace {

constexpr int UPDATE_FORCED = 1;
constexpr std::string_view LOGIN_FAILED = "登录失败，稍后再试！";

// Skips the first character and takes the next three, so "{7F3A" gives "guest_7F3". A guid of four
// characters or fewer is used whole, and an empty one gives plain "guest_".
std::string guestName(const std::string& guid) {
    return "guest_" + (guid.size() > 4 ? guid.substr(1, 3) : guid);
}

}  // namespace

// The guest login: the host names the device, and the API answers with its account.

void Hall::httpRequest() {
    if (System::isWin32()) {
        HostCall(Kwin32Call).call();
    } else if (System::getPlatform() == kPlatformAndroid) {
        HostCall(kGuestZhLogin).call();
    }
}

void Hall::onWindowsIdentity() {
    const std::string guid = System::getWindowsGuid();
    PhpInfo& identity = PhpInfo::getInstance();
    identity.setMnick(guestName(guid));
    // An empty guid becomes "0", so postLogin still has a value to hash into the uid.
    identity.setImei(guid.empty() ? "0" : guid);
    identity.setVersions(std::string(VERSIONS));
    postLogin("hall_gen_guid");
}

void Hall::onAndroidIdentity() {
    const std::optional<std::string> answer = HostCall(kGuestZhLogin).answer();
    // Without an answer no login is posted and no message is shown.
    if (!answer) return;

    const json::json_node device = json::decode_node(*answer);
    PhpInfo& identity = PhpInfo::getInstance();
    identity.setMnick(device["name"].toString().value_or(""));
    identity.setImei(device["imei"].toString().value_or(""));
    identity.setVersions(device["versions"].toString());
    identity.setOsInfo(device["osinfo"].toString());
    postLogin("hall_GuestZhLogin");
}

void Hall::postLogin(std::string_view method) {
    // The callback keeps the message as a view until the reply arrives, so it must be a literal or
    // a constant such as LOGIN_FAILED, not a temporary string.
    const auto reporting = [this](std::string_view message) {
        return ICallBack::OnError{this, [this, message] { reportLoginFailure(message); }};
    };
    auto callbacks = ICallBack::either({this, &Hall::onLogin}, reporting(LOGIN_FAILED));
    callbacks.onNetWorkError = reporting("登录失败，请检查网络，稍后再试！");

    const PhpInfo& identity = PhpInfo::getInstance();
    const auto parameters = json::json_node::object({{"uid", md5(identity.getImei())},
                                                     {"mnick", identity.getMnick()},
                                                     {"appid", identity.getAppid()},
                                                     {"appkey", identity.getAppKey()}});
    HttpManager::getInstance().post(
        {.url = PhpInfo::develop, .method = method, .tips = "正在登陆...", .data = parameters}, callbacks);
}

void Hall::onLogin(const json::json_node& reply) {
    if (!PHPInterface::explainPHPFlag(reply).ok()) return reportLoginFailure(LOGIN_FAILED);
    // A grant that names no player is no login, whatever else it holds.
    const json::json_node& data = reply["data"];
    if (data["aUser"]["mid"].toInt().value_or(0) <= 0) return reportLoginFailure(LOGIN_FAILED);
    UserInfo::getInstance().login(data);

    showPlayer();
    checkVersion();
    // The socket does not wait for the reply to the version check.
    HallSocket::open();
}

void Hall::reportLoginFailure(std::string_view message) {
    // The player may have gone on to the computer meanwhile. The next resume tries again.
    if (isInFront()) questionBox().show(ChioceDialog::MODE_OK, message);
}

void Hall::downLoadImage() {
    const json::json_node answer = json::decode_node(HostCall(kDownLoadImage).takeAnswer());
    // An opponent's picture can arrive after the room has been left.
    if (UserInfo::getInstance().takeDownloadedIcon(answer[kImageName].toString())) onUserInfoChanged();
}

// The version check

void Hall::checkVersion() {
    // Once the check has passed, further calls do nothing. A failed request leaves the flag unset,
    // so the next call posts again.
    if (UserInfo::getInstance().getCheckVersion()) return;
    HttpManager::getInstance().post(
        {.url = PhpInfo::CHECK_VERSION_URL,
         .method = "hall_checkVersion",
         .tips = "正在检测版本信息...",
         .data = json::json_node::object({{"mid", "mid"}})},
        ICallBack::either({this, &Hall::onVersion},
                          {this, [] { log::info("hall: no version check; the online buttons try again"); }}));
}

void Hall::onVersion(const json::json_node& reply) {
    PHPInterface::getNotice();

    const PhpResult result = PHPInterface::explainPHPFlag(reply);
    if (!result.ok()) return;
    // A reply that is not ok has returned above and keeps the earlier value. Success with type 1
    // sets the flag; NoNewerVersion clears it.
    m_update_forced = result.outcome == PhpResult::Success && reply["data"]["type"].toInt() == UPDATE_FORCED;
    if (result.outcome == PhpResult::NoNewerVersion) {
        checkFinish();
    } else if (isInFront()) {
        // Behind another screen the check stays unfinished, so the hall's next action brings the prompt.
        explainGetResult(reply["data"]);
    }
}

void Hall::explainGetResult(const json::json_node& data) {
    m_check_url = data["url"].toString().value_or("");
    m_update_type = data["type"].toString().value_or("");

    const bool forced = data["type"].toInt() == UPDATE_FORCED;
    // An optional update passes the check at once, whatever the player then answers. With type 2
    // and a tid of 0 the check passes and the question follows; with a tid of 57 it passes and the
    // function returns without asking. Type 1 skips this block, so the check stays unfinished.
    if (!forced) {
        checkFinish();
        // The question about the unfinished game needs the box, and cannot wait.
        if (UserInfo::getInstance().getTid() != 0) return;
    }
    questionBox().show(forced ? ChioceDialog::MODE_OK : ChioceDialog::MODE_SURE,
                       data["desc"].toString().value_or(""), {this, &Hall::uploadVersion});
}

void Hall::uploadVersion() {
    // The host gets the update type as a parameter before the call that carries the url. Both were
    // stored by explainGetResult.
    HostCall(UPDATEVERSION_FORCE).setParameter(m_update_type);
    HostCall(UPDATEVERSION).call(m_check_url);
}

void Hall::checkFinish() {
    log::debug("hall: this version may go online");
    UserInfo::getInstance().setCheckVersion(true);
}

}  // namespace xq
