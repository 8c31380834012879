/*
 * Fetches the hall's announcements and turns the flag of an API reply into an outcome with a
 * message. getNotice posts a request whose success callback is bound to the app run's
 * Announcements object; onReply there joins the notices into one text, stores it and raises
 * HALL_NOTICE_EVENT, and noticeInfo hands out what is stored. explainPHPFlag stands apart from
 * this and keeps no state.
 */
#include "online/http/php_interface.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "base/app_run.h"
#include "base/object.h"
#include "base/utf8.h"
#include "core/native_event.h"
#include "online/http/http_manager.h"
#include "online/user_info.h"

namespace xq::PHPInterface {
namespace {

// The hall shows about three thousand bytes at a time; laying out much more would hold the game up.
constexpr std::size_t MAX_NOTICES = 50;
constexpr std::size_t MAX_NOTICE_BYTES = 4096;
constexpr std::size_t MAX_REPLY_BYTES = 64 << 10;

constexpr int FLAG_SUCCESS = 10000;
constexpr int FLAG_NO_NEWER_VERSION = 40000;

struct Failure {
    int flag;
    std::string_view message;
};

constexpr auto FAILURES = std::to_array<Failure>({
    {10001, "参数验证失败"},
    {10002, "注册失败"},
    {10003, "没有该用户"},
    {10004, "没有权限/封号"},
    {10005, "参数错误"},
    {10006, "参数格式错误"},
    {30001, "匹配、创建棋盘失败"},
    {30002, "棋局保存失败"},
    {30003, "没有棋局记录或获取失败"},
    {30004, "参与或创建的棋局已经超过次数限制（50次)"},
    {30005, "发起或确认求和失败"},
    {30006, "认输失败"},
    {30007, "异步聊天信息保存失败"},
    {30008, "删除已经完成的棋局记录失败"},
    {30009, "重复走棋"},
    {30010, "指定对手不能是自己"},
});

class Announcements : public Object {
public:
    const std::string& text() const { return m_text; }

    void onReply(const json::json_node& reply) {
        const json::json_node& entries = reply["ret"];
        // An empty list keeps the earlier text and raises no event.
        if (entries.size() == 0) return;

        std::vector<std::string> lines;
        std::size_t bytes = 0;
        for (const auto& [position, entry] : orderedPairs(entries)) {
            auto line = entry["ncontent"].toString();
            if (!line) continue;
            // The byte test also keeps the unsigned subtraction below from wrapping. With 4090
            // bytes taken, the next line is fitted to the 6 left; the one added per line stands
            // for the newline.
            if (lines.size() == MAX_NOTICES || bytes >= MAX_NOTICE_BYTES) break;
            lines.emplace_back(utf8::fit(*line, MAX_NOTICE_BYTES - bytes));
            bytes += lines.back().size() + 1;
        }
        m_text = fmt::to_string(fmt::join(lines, "\n"));
        NativeEvent::eventCall(HALL_NOTICE_EVENT);
    }

private:
    std::string m_text = "暂无公告";
};

}  // namespace

PhpResult explainPHPFlag(const json::json_node& reply) {
    // A missing flag becomes 0, which no code uses, so it ends as a failure with the unknown-error
    // text.
    const double flag = reply["flag"].toNumber().value_or(0);
    if (flag == FLAG_SUCCESS) return {PhpResult::Success, "返回成功"};
    if (flag == FLAG_NO_NEWER_VERSION) return {PhpResult::NoNewerVersion};

    const auto known = std::ranges::find(FAILURES, flag, &Failure::flag);
    return {PhpResult::Failure, known == FAILURES.end() ? "未知错误" : known->message};
}

void getNotice() {
    const ICallBack numCallBack{.onSuccessed = {&AppRun::local<Announcements>(), &Announcements::onReply}};
    HttpManager::getInstance().post(
        {.url = PhpInfo::NOTICE_URL,
         .method = PhpInfo::METHOD_NOTICE_GETLIST,
         .data = json::json_node::object({{"mid", UserInfo::getInstance().getUid()}}),
         .maxReplyBytes = MAX_REPLY_BYTES},
        numCallBack);
}

// The reference is to the stored text itself, so a later reply changes what it shows.
const std::string& noticeInfo() {
    return AppRun::local<Announcements>().text();
}

}  // namespace xq::PHPInterface
