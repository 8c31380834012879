/*
 * Shows a form of two text fields and a send button above a scrolling log of questions and
 * answers. Opening it posts a request whose reply refills the log through `fillLog`. Sending posts
 * the form, and `explainResult` then adds the new question to the log and resets the form. The
 * text sent waits in `m_content` between request and reply. The send button follows the length of
 * the content field through `contentTextChange`.
 */
#include "dialogs/feedback_dialog.h"

#include <fmt/core.h>

#include "base/utf8.h"
#include "dialogs/parts.h"
#include "online/http/http_manager.h"
#include "ui/widgets.h"

namespace xq {
namespace {

constexpr Rect PANEL{350, 25, 1250, 1024};
constexpr Rect LOG_AREA{404, 559, 1140, 440};
// 1140 - 20 = 1120 wide, and 440 - 30 = 410 high on the next line. Placed at (10, 15) by the
// constructor, the list keeps 10 free at each side and 15 above and below.
constexpr double feedlog_width = LOG_AREA.width - 20;
constexpr double feedlog_heigth = LOG_AREA.height - 30;
constexpr double CONCACT_WIDTH = 780;

/// Anything shorter, which is less than one Chinese character, counts as no text.
constexpr std::size_t LEAST_BYTES = 3;

Layout feedback_view() {
    using namespace layout;
    // clang-format off
    return view("feedback_view", {
        parts::backdrop("feedback_bg"),
        image("feedback_view_bg", "drawable/dialog_bg.png").at(PANEL.x, PANEL.y),
        view("feedback_title_view", {
            image("feedback_title_bg", "drawable/feedback_title_icon.png").at(695, 45),
            parts::redButton("feedback_send_btn", "feedback_send_icon", "drawable/chat_send_btn.png", 300)
                .at(1240, 444),
        }),
        view("feedback_content_view", {
            image("feedback_content_edit_bg", "drawable/text_edit_bg.png", {
                editTextView("feedback_content_edit", "请填写您宝贵的意见(必填)")
                    .at(20, 15).size(1090, 230).align(kTextAlignTopLeft),
            }).at(410, 174).size(1130, 260).grid(16),
            image("feedback_concact_info_bg", "drawable/text_edit_bg.png", {
                editText("feedback_concact_info", "感谢留下您的联系方式(选填)").at(20, 14).size(CONCACT_WIDTH, 40),
            }).at(410, 463).size(800, 68).grid(16),
            view("feedback_record_placeholder", {
                image("feedback_record_bg", "drawable/tray_bg.png").at(6, 6).size(1130, 424).grid(20),
            }).at(LOG_AREA.x, LOG_AREA.y).size(LOG_AREA.width, LOG_AREA.height),
        }),
        parts::backHint("feedback_back", PANEL),
    });
    // clang-format on
}

// One question with its answer, laid out from top to bottom with a line after each.
class FeedbackLogItem : public Node {
public:
    // Each position follows from the measured height of the text above it. With a question 30
    // high, the answer starts at 15 + 30 + 5 = 50 and the first line lies at 47. An answer 30 high
    // then ends at 80, which becomes the height of the entry.
    FeedbackLogItem(std::string_view msgtitle, std::string_view rptitle) {
        // Covers the empty answer of a question just sent as well as one the service has not
        // answered yet.
        if (rptitle.size() < LEAST_BYTES) rptitle = "【您的反馈正在处理中...】";
        const double answerTop = addText(fmt::format("问：{}", msgtitle), 15, parts::PALE_GOLD) + 5;
        const double end = addText(fmt::format("答：{}", rptitle), answerTop, {104, 161, 128});
        addLine(answerTop - 3);
        addLine(end + 2);
        setSize(feedlog_width, end);
    }

private:
    /// Gives the text's lower edge.
    double addText(std::string_view words, double top, Color color) {
        TextView& text =
            emplaceChild<TextView>(words, Size{feedlog_width - 20, 0}, TextStyle{.color = color});
        text.setPos(15, top);
        return top + text.getSize().height;
    }

    void addLine(double y) {
        Image& line = emplaceChild<Image>("drawable/chat_line.png");
        line.setPos(10, y);
        line.setSize(1150, 2);
    }
};

// The part that both requests share; `send_action` adds its own fields to it.
json::json_node serviceParameters() {
    return json::json_node::object({{"appid", PhpInfo::APPID_FEEDBACK}, {"game", PhpInfo::GAME}});
}

}  // namespace

// The calls that fill the focus table number its slots from 1: content box, contact box, send
// button, log. `explainResult` relies on the content box being first. The table holds the frames
// around the two fields, not the fields themselves, so focus has to be set on `getParent()`.
FeedbackDialog::FeedbackDialog()
    : ReportingDialog(feedback_view()),
      m_content_edit(get<EditTextView>("feedback_content_edit")),
      m_concact_edit(get<EditText>("feedback_concact_info")),
      m_send_btn(get<Button>("feedback_send_btn")),
      m_feedback_log_list(get("feedback_record_placeholder")
                              .emplaceChild<ScrollView>(Rect{10, 15, feedlog_width, feedlog_heigth})) {
    closeOnTouchOutside(get("feedback_view_bg"));
    m_content_edit.takeTapsOf(*m_content_edit.getParent());
    parts::fitIntoFrame(m_concact_edit, kGrey);
    m_content_edit.setTextChangeCallback({this, &FeedbackDialog::contentTextChange});
    m_concact_edit.setTextChangeCallback({this, &FeedbackDialog::concactTextChange});
    m_content_edit.setImeListener({this, &FeedbackDialog::onContentEditImeAction});
    m_concact_edit.setImeListener({this, &FeedbackDialog::onContentInfoImeAction});

    // Off centre, where the pointer covers neither the title nor the hint.
    addToTable(parts::nested(*m_content_edit.getParent(), {415, -8}),
               {this, [this] { m_content_edit.openIme(); }});
    addToTable(*m_concact_edit.getParent(), {this, [this] { m_concact_edit.openIme(false); }});
    addButton(m_send_btn, {this, &FeedbackDialog::send_action});
    addToTable(parts::nested(m_feedback_log_list));

    // No text has been entered yet; `contentTextChange` enables the button once there is enough.
    m_send_btn.setEnable(false);
    // With nothing fetched, the log holds just the welcome entry until a reply comes.
    fillLog(json::nil_node);
}

void FeedbackDialog::show() {
    open();
    // Afterwards, so that the progress dialog comes up over this one.
    getFeedBack();
}

// Lets the log scroll with the arrows while it has focus. Down and right always go to the log. Up
// and left do so just while it is scrolled: at a height of -60 up scrolls back, at 0 it returns
// false, so that focus can leave the log.
bool FeedbackDialog::takeKey(KeyAction key) {
    if (!isCurrent(m_feedback_log_list)) return false;

    const bool scrolled = m_feedback_log_list.currentHight() < 0;
    const bool forLog =
        key == DOWN_KEY || key == RIGHT_KEY || (scrolled && (key == UP_KEY || key == LEFT_KEY));
    if (forLog) m_feedback_log_list.onKeyDown(key);
    return forLog;
}

void FeedbackDialog::onContentEditImeAction() {
    focusOn(*m_content_edit.getParent());
}

void FeedbackDialog::onContentInfoImeAction() {
    focusOn(*m_concact_edit.getParent());
}

void FeedbackDialog::contentTextChange(const std::optional<std::string>& text) {
    // Counts bytes, so "ok" with 2 leaves the button disabled, while one Chinese character with 3
    // enables it. A missing text disables it too.
    m_send_btn.setEnable(text && text->size() >= LEAST_BYTES);
}

void FeedbackDialog::concactTextChange(const std::string& text) {
    // Cuts by characters: 22 Chinese characters, 66 bytes in UTF-8, stay whole.
    m_concact_edit.setText(utf8::first(text, MAX_CONCACT_LEN), {.width = CONCACT_WIDTH});
}

void FeedbackDialog::getFeedBack() {
    const auto onReply = [this](const json::json_node& reply) {
        // With any other kind of `ret` the log stays as it is.
        if (reply["ret"].isArray() || reply["ret"].isObject()) fillLog(reply["ret"]);
    };
    HttpManager::getInstance().post({.url = PhpInfo::FEEDBACK_URL,
                                     .method = PhpInfo::METHOD_GET_FEEDBACK,
                                     .tips = "正在获取信息...",
                                     .data = serviceParameters()},
                                    {.onSuccessed = {this, onReply}});
}

// Rebuilds the log from nothing, so a repeated fetch does not double the entries. An entry without
// `msgtitle` is skipped; one without `rptitle` shows as still being processed.
void FeedbackDialog::fillLog(const json::json_node& fetched) {
    m_feedback_log_list.removeAllChildren();
    m_feedback_log_list.emplaceChild<FeedbackLogItem>(parts::GAME_NAME, parts::WELCOME);
    for (const auto& [key, entry] : orderedPairs(fetched)) {
        if (const auto question = entry["msgtitle"].toString()) {
            m_feedback_log_list.emplaceChild<FeedbackLogItem>(*question,
                                                              entry["rptitle"].toString().value_or(""));
        }
    }
}

void FeedbackDialog::send_action() {
    const std::string text = m_content_edit.getText().value_or("");
    if (text.empty()) return report("请填写您的意见！");
    // Kept in a member because the reply comes later, when the field may hold something else; the
    // log then shows exactly what was sent.
    m_content = utf8::first(text, MAX_LEN);

    // A hint still on show counts as no contact, so its words are not sent as one.
    const bool hasContact = !m_concact_edit.showsHint() && !m_concact_edit.getText().empty();
    const std::string contact = hasContact ? m_concact_edit.getText() : "no concact!";

    json::json_node data = serviceParameters();
    data.set("ftype", PhpInfo::FTYPE);
    data.set("fwords", m_content);
    data.set("fcontact", contact + PhpInfo::getInstance().getFeedBackOSInfo());

    // Shared by a failed request and an unreadable reply; a network error has a message of its
    // own.
    const ICallBack::OnError tryLater{this, [this] { report("您的反馈失败，稍候再试！"); }};
    HttpManager::getInstance().post(
        {.url = PhpInfo::FEEDBACK_URL,
         .method = PhpInfo::METHOD_FEEDBACK_SENDFEEDBACK,
         .tips = "正在发送信息...",
         .data = std::move(data)},
        {.onSuccessed = {this, &FeedbackDialog::explainResult},
         .onFailed = tryLater,
         .onJsonError = tryLater,
         .onNetWorkError = {this, [this] { report("您的反馈失败，请检查网络，稍候再试！"); }}});
}

// A reply with no value in `ret` passes without a message. A `fid` of 0 reports failure and leaves
// both fields as they are, so the player can send again.
void FeedbackDialog::explainResult(const json::json_node& reply) {
    if (!reply["ret"].get_value()) return;
    if (reply["ret"]["fid"].toNumber() == 0) return report("您的反馈失败！");

    m_feedback_log_list.emplaceChild<FeedbackLogItem>(m_content, "");
    // Ready for the next one, as on a first opening.
    m_content_edit.setText(m_content_edit.getHintText());
    m_concact_edit.setText(std::nullopt);
    m_send_btn.setEnable(false);
    // Back to the content box, since the send button has just been disabled.
    setCurrentIndex(1);
    report("您的反馈成功！");
}

}  // namespace xq
