#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/drawing.h"

namespace xq {

/// What changes along with a text: `setText("20", {.color = kWhite})`.
struct TextChange {
    std::optional<double> width = {};
    std::optional<double> height = {};
    std::optional<Color> color = {};
};

/// UTF-8 as the display takes it. An empty text becomes one blank, which has a size.
std::string toDisplayText(std::string_view text);

/// One line of UTF-8. It is aligned in its region and grows past it rather than being cut; a side of the
/// region that is 0 takes the text's own extent.
class Text : public DrawingImage {
public:
    explicit Text(std::string_view text, Size region = {}, TextStyle style = {});

    /// The region is the drawing's present size unless `change` gives another. No text keeps the old one.
    virtual void setText(std::optional<std::string_view> text, const TextChange& change = {});
    void setText(int number) { setText(std::to_string(number)); }

    const std::string& getText() const { return m_str; }
    Color getTextColor() const;

private:
    std::string m_str;
};

}  // namespace xq
