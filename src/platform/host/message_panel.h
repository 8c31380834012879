#pragma once

#include "platform/host/panel.h"

namespace xq::platform {

/// A text that stays until the player dismisses it.
class MessagePanel final : public Panel {
public:
    explicit MessagePanel(const std::string& text);

    /// Each is called once, as the panel closes.
    void whenDismissed(std::function<void()> dismissed) { m_dismissed.push_back(std::move(dismissed)); }

private:
    explicit MessagePanel(TextLayout text);

    void cancel() override { dismiss(); }
    void dismiss();
    void drawContent(Canvas& canvas) const override;
    std::vector<std::string> contentTexts() const override { return {m_text.text()}; }

    TextLayout m_text;
    std::vector<std::function<void()>> m_dismissed;
};

}  // namespace xq::platform
