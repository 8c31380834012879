#pragma once

#include <string>
#include <string_view>

#include "ui/countdown.h"
#include "ui/dialog.h"
#include "ui/text.h"

namespace xq {

/// A message and a count of seconds, which hides the box when it runs out. It takes no keys, leaves the
/// pointer alone and runs no close listener.
class LoadingDialog : public Dialog {
public:
    LoadingDialog();

    void setMessage(std::string_view message) { m_message.setText(message); }
    const std::string& getMessage() const { return m_message.getText(); }

    void show(int seconds = 60);
    void cancel() { dismiss(); }
    void dismiss() override;

private:
    Text& m_message;
    Countdown m_timeout;
};

}  // namespace xq
