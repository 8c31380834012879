#pragma once

#include <string_view>

#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/text_view.h"

namespace xq {

/// The message box: a question with two buttons, or a notice with one. It ignores BACK unless told otherwise.
///
/// While a question shows, the keys and the focus pointer are its alone, the key that answers it included;
/// no other listener has to do anything for that. A notice shares them like any dialog.
class ChioceDialog : public Dialog {
public:
    enum Mode : int {
        MODE_SURE = 1,   ///< cancel and confirm
        MODE_AGREE = 2,  ///< refuse and agree
        MODE_OK = 3,     ///< one button, the positive one
    };

    /// Runs after the close listener, as the last step, and so may end the dialog or leave the screen.
    using Listener = Callback<void()>;
    /// For a question that the player may put off: BACK then closes the box without either answer.
    enum class Back { Ignored, Closes };

    ChioceDialog();

    /// All of these hold until they are set again.
    void setMode(Mode mode);
    void setMessage(std::string_view message);
    void setPositiveListener(Listener listener = {}) { m_posFunc = std::move(listener); }
    void setNegativeListener(Listener listener = {}) { m_negFunc = std::move(listener); }

    /// The focus starts on the first button, which in a question is the negative one.
    void show();
    /// Sets everything, and shows.
    void show(Mode mode, std::string_view message, Listener positive = {}, Listener negative = {},
              Back back = Back::Ignored);

    Mode getMode() const { return m_mode; }
    const std::string& getMessage() const { return m_message.getText(); }

    /// The two choices. `dismiss` closes the box without either.
    void sure() { choose(m_posFunc); }
    void cancel() { choose(m_negFunc); }

private:
    void onBack() override;
    bool isQuestion() const { return m_mode == MODE_SURE || m_mode == MODE_AGREE; }
    /// By value: the close listener may give this box the listeners of its next question.
    void choose(Listener listener);

    TextView& m_message;
    Button& m_cancel_btn;
    Button& m_sure_btn;
    Button& m_ok_btn;
    Image& m_cancel_texture;
    Image& m_sure_texture;
    Mode m_mode = MODE_OK;
    Back m_back = Back::Ignored;
    Listener m_posFunc;
    Listener m_negFunc;
};

}  // namespace xq
