/*
 * Shows a centred text over a single button, in a panel whose height follows the laid-out text.
 * Keys and touch both end in `dismiss`, which closes the panel and runs the waiting callbacks.
 */
#include "platform/host/message_panel.h"

#include <utility>

#include "base/utf8.h"
#include "platform/paint/canvas.h"

namespace xq::platform {
namespace {

constexpr double kWidth = 1200;
constexpr double kTextTop = style::kContentTop + 24;
constexpr double kMaxTextHeight = 600;
constexpr std::size_t kMaxCharacters = 1000;
constexpr Size kButton{320, 88};

double textHeight(const TextLayout& text) {
    // A layout 900 high counts as 600 here, and `drawContent` clips away the rest.
    return std::min(text.size().height, kMaxTextHeight);
}

double buttonTop(const TextLayout& text) {
    return kTextTop + textHeight(text) + style::kMargin;
}

}  // namespace

MessagePanel::MessagePanel(const std::string& text)
    : MessagePanel(TextLayout({.text = std::string(utf8::first(text, kMaxCharacters)),
                               .box = {kWidth - 2 * style::kMargin, 0},
                               .align = kTextAlignCenter,
                               .fontSize = 40,
                               .lines = kTextMultiLines})) {}

// The base is built before `m_text`, so `text` is measured while still whole and moved from only
// afterwards.
MessagePanel::MessagePanel(TextLayout text)
    : Panel("提示", {kWidth, buttonTop(text) + kButton.height + style::kMargin}), m_text(std::move(text)) {
    addRow({(kWidth - kButton.width) / 2, buttonTop(m_text), kButton.width, kButton.height},
           {{"确定", [this] { dismiss(); }}});
}

void MessagePanel::dismiss() {
    if (isClosed()) return;
    close();
    // The list is taken out first, so a callback that registers another cannot disturb the loop.
    for (const auto& dismissed : std::exchange(m_dismissed, {})) dismissed();
}

void MessagePanel::drawContent(Canvas& canvas) const {
    const Rect area = band(kTextTop, textHeight(m_text));
    const Canvas::Saved saved(canvas);
    canvas.clip(area.inflated(4));
    m_text.draw(canvas, {area.x, area.y}, style::kPaper);
}

}  // namespace xq::platform
