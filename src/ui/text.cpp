/*
 * Shows one line of text through a text resource, keeping the caller's string beside the converted
 * one that is displayed.
 */
#include "ui/text.h"

#include "core/game_string.h"

namespace xq {
namespace {

TextStyle singleLine(TextStyle style) {
    style.lines = kTextSingleLine;
    return style;
}

}  // namespace

std::string toDisplayText(std::string_view text) {
    return text.empty() ? " " : GameString::convert(text);
}

Text::Text(std::string_view text, Size region, TextStyle style)
    : DrawingImage(std::make_shared<ResText>(toDisplayText(text), region, singleLine(std::move(style)))),
      m_str(text.empty() ? " " : text) {}

void Text::setText(std::optional<std::string_view> text, const TextChange& change) {
    if (text) m_str = *text;
    ResText& res = resource<ResText>();
    // The present size serves as the region, so a drawing that a long text has widened to 120 lays
    // out a shorter one in 120 as well.
    res.setText(toDisplayText(m_str), Size{change.width.value_or(width()), change.height.value_or(height())},
                change.color);
    setSize(res.getSize());
}

Color Text::getTextColor() const {
    return resource<ResText>().getStyle().color;
}

}  // namespace xq
