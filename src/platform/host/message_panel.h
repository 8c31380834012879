#pragma once

#include "platform/host/panel.h"

namespace xq::platform {

/// A text that stays until the player dismisses it.
class MessagePanel final : public Panel {
public:
    explicit MessagePanel(const std::string& text);

private:
    explicit MessagePanel(TextLayout text);

    void cancel() override { close(); }
    void drawContent(Canvas& canvas) const override;
    std::vector<std::string> contentTexts() const override { return {m_text.text()}; }

    TextLayout m_text;
};

}  // namespace xq::platform
