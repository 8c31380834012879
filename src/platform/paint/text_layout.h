#pragma once

#include <memory>
#include <string>

#include "platform/scene_types.h"

using PangoLayout = struct _PangoLayout;

namespace xq::platform {

class Canvas;

/// A text that has been shaped and placed in its box. It is drawn from outlines, so it is sharp at any scale.
class TextLayout {
public:
    /// The text is UTF-8, and may be damaged.
    explicit TextLayout(const TextSpec& request);

    const std::string& text() const { return m_text; }
    Color color() const { return m_color; }
    Size size() const { return m_size; }
    /// What the glyphs cover, which may reach out of the box.
    Rect ink() const { return m_ink; }
    /// The line, of no width, that stands before the character at this byte.
    Rect caret(std::size_t byte) const;

    /// With the box's corner at `origin`.
    void draw(Canvas& canvas, Point origin, Color color, double alpha = 1) const;

private:
    std::string m_text;
    Color m_color;
    std::unique_ptr<PangoLayout, void (*)(void*)> m_layout;
    Size m_size;
    Point m_offset;
    Rect m_ink;
};

}  // namespace xq::platform
