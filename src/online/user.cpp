/*
 * Turns a player's raw numbers into the text that is shown, and keeps the flags that depend on
 * them. The setters for status and game time work out their flags at once, so these follow the
 * last value set. A picture goes by a name made from the uid: the host is asked to download it
 * under that name, and a finished download is matched against it. Until then a stock picture
 * stands in.
 */
#include "online/user.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/core.h>

#include "base/host_names.h"
#include "base/json.h"
#include "base/utf8.h"
#include "core/host_call.h"

namespace xq {
namespace {

/// How many characters of a name show: a name with any wide character is cut at half the length.
constexpr std::size_t NARROW_NAME_LENGTH = 8;
constexpr std::size_t WIDE_NAME_LENGTH = 4;

// Negative seconds show as 0:00. 65 gives 1:05 and 3725 gives 1:02:05.
std::string clockText(int seconds) {
    seconds = std::max(seconds, 0);
    // Padded seconds: "9:5" would read as nine minutes and fifty. Hours are written as the time
    // acceptance writes them.
    if (seconds >= 3600)
        return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace

std::string User::getName() const {
    if (m_name.empty()) return "岫澜象棋";
    // This counts bytes, so a name of up to 8 bytes shows whole, wide characters or not.
    if (m_name.size() <= NARROW_NAME_LENGTH) return m_name;

    const std::size_t length = utf8::length(m_name);
    // As many characters as bytes means that all are narrow. Ten Latin letters show as eight and
    // dots; five Chinese characters, 15 bytes, show as four and dots.
    const std::size_t shown = length == m_name.size() ? NARROW_NAME_LENGTH : WIDE_NAME_LENGTH;
    return length <= shown ? m_name : fmt::format("{}...", utf8::first(m_name, shown));
}

std::string User::getSexString() const {
    switch (m_sex) {
        case SEX_MAN: return "男";
        case SEX_WOMAN: return "女";
        default: return "保密";
    }
}

std::string User::getSourceString() const {
    switch (m_source) {
        case SOURCE_FLASH: return "(Flash)";
        case SOURCE_IPHONE:
        case SOURCE_IPHONE_OTHER: return "(IPhone)";
        case SOURCE_ANDROID: return "(Andriod)";
        case SOURCE_IPAD: return "(iPad)";
        default: return "(未知)";
    }
}

std::string User::getPoint() const {
    return m_point > 0 ? fmt::format("+{}", m_point) : std::to_string(m_point);
}

std::string User::getRank() const {
    return m_rank > 0 ? std::to_string(m_rank) : "...";
}

void User::countGame(GameResult result) {
    int& games =
        result == GameResult::Draw ? m_drawtimes : (result == GameResult::Win ? m_wintimes : m_losetimes);
    // The counts come from a server and may be anything.
    if (games < std::numeric_limits<int>::max()) ++games;
}

std::string User::getRate() const {
    // 64 bits keep the sum and the product with 100 from overflowing on large counts. Draws are
    // left out: 2 wins, 1 loss and 5 draws give 66%, rounded down. Without a decided game the rate
    // is 0%.
    const std::int64_t wins = m_wintimes;
    const std::int64_t decided = wins + m_losetimes;
    return fmt::format("{}%", decided > 0 ? wins * 100 / decided : 0);
}

std::string User::getGrade() const {
    return fmt::format("{}胜/{}败/{}和", m_wintimes, m_losetimes, m_drawtimes);
}

void User::setStatus(PlayerStatus status) {
    m_status = status;
    // This relies on the numeric order of the statuses: the button shows at both ends of the range
    // and hides in between.
    m_start_btn_visible = status <= STATUS_PLAYER_COMING || status >= STATUS_PLAYER_OVER;
    m_ready_img_visible = status == STATUS_PLAYER_RSTART;
}

void User::setTimeout1(int seconds) {
    m_timeout1 = seconds;
    // Once the game time is used up, `getTimeout2` shows the third clock instead of the second.
    m_timeout = seconds <= 0;
}

std::string User::getTimeout1() const {
    return clockText(m_timeout1);
}

std::string User::getTimeout2() const {
    return m_timeout ? getTimeout3() : clockText(m_timeout2);
}

std::string User::getTimeout3() const {
    return clockText(m_timeout3);
}

void User::setIcon(std::string url) {
    // The download is requested before `url` is moved from. The picture's name contains the uid,
    // so that has to be set before the icon.
    loadIcon(getIconName(), url);
    m_icon = std::move(url);
}

std::string User::getIconName() const {
    return fmt::format("{}{}", ICON, m_uid);
}

void User::setIconFile(std::string_view /*url*/, std::optional<std::string> file) {
    m_iconFile = std::move(file);
}

bool User::takeDownloadedIcon(const std::optional<std::string>& imageName) {
    // An empty `imageName` equals no name, so it holds a value past this line. False means that
    // the picture is another player's.
    if (imageName != getIconName()) return false;
    setIconFile(m_icon, *imageName + ".png");
    return true;
}

std::string User::getIconFile() const {
    // Without a downloaded file, every sex other than SEX_MAN gets the woman's icon, an
    // undisclosed one included.
    return m_iconFile.value_or(std::string(m_sex == SEX_MAN ? MAN_ICON : WOMAN_ICON));
}

void User::loadIcon(std::string_view image_name, std::string_view url) {
    if (url.empty()) return;  // a player without a picture
    HostCall(kDownLoadImage)
        .call(json::encode(json::json_node::object({{kImageName, image_name}, {kImageUrl, url}})));
}

}  // namespace xq
