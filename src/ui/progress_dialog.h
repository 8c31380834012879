#pragma once

#include <string>
#include <string_view>

#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/text_view.h"

namespace xq {

/// The app's one busy box. It takes only BACK, which the other listeners hear too, and leaves the pointer
/// alone.
class ProgressDialog : public Dialog {
public:
    /// One turn of the spinner.
    static constexpr Millis MS{1000};

    /// Names one `show`, so that its owner can end that one and no later.
    enum class Ticket : int { None = 0 };

    /// Replaces what an earlier call gave. An abort runs `onAbort` and hides the box; the work that the box
    /// stands for goes on.
    static Ticket show(std::string_view tips, bool enableAbort, Callback<void()> onAbort = {});
    /// Hides the box, however many `show`s came before.
    static void stop();
    /// Hides the box if it still shows for that `show`.
    static void stop(Ticket ticket);
    /// Null before the first `show`.
    static ProgressDialog* find();

    ProgressDialog();

    void setMessage(std::string_view message) { m_message.setText(message); }
    const std::string& getMessage() const { return m_message.getText(); }
    void setNegativeListener(Callback<void()> listener) { m_negFunc = std::move(listener); }

    /// Aborts, if that is enabled.
    void cancel();
    /// Runs no close listener.
    void dismiss() override;

private:
    void start(bool enableAbort);
    void onBack() override { cancel(); }

    TextView& m_message;
    Button& m_cancel_btn;
    Image& m_loading;
    bool m_enableAbort = false;
    Callback<void()> m_negFunc;
    int m_shows = 0;
};

}  // namespace xq
