/*
 * Fills the local player's record from a login reply and decides which avatar picture stands for
 * the player. The avatar is remembered in GameCacheData under a key made from the uid, so the uid
 * has to be set before the icon. That one stored string is either the address whose picture was
 * last taken or the name of a built-in head, and the icon methods choose their path by which of
 * the two it is.
 */
#include "online/user_info.h"

#include <fmt/core.h>

#include "base/app_run.h"
#include "core/game_cache_data.h"
#include "online/http/php_info.h"

namespace xq {
namespace {

/// The picture that a stored choice of a built-in head names.
std::optional<std::string> builtInHead(std::string_view choice) {
    if (choice.size() < UserInfo::DEFAULT_NUM) return std::nullopt;
    // The digit follows the 12 characters of "default_icon", so "default_icon2" gives '2' - '1' =
    // 1, the second head. A character below '1' goes negative and turns into a huge unsigned
    // value, which the single comparison below rejects as well.
    const auto index = static_cast<std::size_t>(choice[UserInfo::DEFAULT_NUM - 1] - '1');
    if (index >= UserInfo::DEFAULT_ICON.size()) return std::nullopt;
    return std::string(UserInfo::DEFAULT_ICON[index]);
}

}  // namespace

UserInfo& UserInfo::getInstance() {
    return AppRun::local<UserInfo>();
}

void UserInfo::login(const json::json_node& data) {
    const json::json_node& account = data["aUser"];
    if (!account.isObject()) return;
    const auto number = [&](std::string_view name) { return account[name].toInt().value_or(0); };
    // A missing text becomes "". Title and sitemid bypass this helper, so that an absent value
    // reaches the fallbacks of their own setters.
    const auto text = [&](std::string_view name) { return account[name].toString().value_or(""); };

    setUid(number("mid"));
    setName(text("mnick"));
    setLevel(number("level"));
    setSex(static_cast<Sex>(number("sex")));
    setMoney(number("money"));
    setScore(number("score"));
    setWintimes(number("wintimes"));
    setLosetimes(number("losetimes"));
    setDrawtimes(number("drawtimes"));
    setTid(number("tid"));
    setSvid(number("svid"));
    setIcon(text("middle"));
    setTitle(account["designation"].toString());
    setSitemid(account["sitemid"].toString());
    setRank(number("rank"));
    setLadderServerDomain(text("LadderServerDomain"));
    setLadderServerPort(number("LadderServerPort"));
    setUsertype(number("usertype"));

    PhpInfo& identity = PhpInfo::getInstance();
    identity.setMtkey(text("mtkey"));
    identity.setMid(getUid());
    m_login = true;
}

std::string UserInfo::getUsertype() const {
    switch (m_usertype) {
        case 1: return "状态 : 游客";
        case 2: return "状态 : 微博用户";
        case 3: return "状态 : 岫澜用户";
        case 4: return "状态 : korind用户";
        case 5: return "状态 : QQ用户";
        case 6: return "状态 : oppo用户";
        default: return "状态 : 未知";
    }
}

void UserInfo::setMatchTime(int seconds) {
    m_matchTime = seconds > 0 ? std::optional(seconds) : std::nullopt;
}

void UserInfo::setIcon(std::string url) {
    const std::string stored = storedIcon();
    if (hasBuiltInIcon()) {
        url = stored;
        setIconFile(url, builtInHead(stored));
    } else if (stored == url) {
        setIconFile(url, getIconName() + ".png");
    } else {
        // The address is not stored at this point: otherwise a failed download would look like a
        // picture already at hand at the next login.
        loadIcon(getIconName(), url);
    }
    // Moved last, because the calls above still read `url`.
    m_icon = std::move(url);
}

void UserInfo::setIconFile(std::string_view url, std::optional<std::string> file) {
    GameCacheData::getInstance().saveString(iconCacheKey(), url);
    User::setIconFile(url, std::move(file));
}

bool UserInfo::takeDownloadedIcon(const std::optional<std::string>& imageName) {
    return !hasBuiltInIcon() && User::takeDownloadedIcon(imageName);
}

std::string UserInfo::storedIcon() const {
    return GameCacheData::getInstance().getString(iconCacheKey(), "nil");
}

std::string UserInfo::iconCacheKey() const {
    return fmt::format("uidicon{}", getUid());
}

}  // namespace xq
