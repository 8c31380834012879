#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/json.h"
#include "dialogs/reporting_dialog.h"

namespace xq {

class Button;
class EditText;
class EditTextView;
class ScrollView;

/// Sends the player's feedback, and lists the earlier ones with the service's answers.
class FeedbackDialog : public ReportingDialog {
public:
    /// In characters.
    static constexpr std::size_t MAX_LEN = 144;
    static constexpr std::size_t MAX_CONCACT_LEN = 22;

    FeedbackDialog();

    /// Also fetches the earlier feedback.
    void show();
    void cancel() { dismiss(); }

private:
    bool takeKey(KeyAction key) override;
    void onBack() override { cancel(); }

    void onContentEditImeAction();
    void onContentInfoImeAction();
    void contentTextChange(const std::optional<std::string>& text);
    void concactTextChange(const std::string& text);

    void getFeedBack();
    /// The welcome entry, then those of `fetched`.
    void fillLog(const json::json_node& fetched);

    void send_action();
    void explainResult(const json::json_node& reply);

    EditTextView& m_content_edit;
    EditText& m_concact_edit;
    Button& m_send_btn;
    ScrollView& m_feedback_log_list;
    std::string m_content;  ///< the text last sent
};

}  // namespace xq
