#include "platform/paint/text_layout.h"

#include <cmath>

#include <pango/pangocairo.h>

#include "base/utf8.h"
#include "platform/paint/canvas.h"

namespace xq::platform {
namespace {

constexpr const char* kDefaultFamily = "Noto Sans CJK SC";
/// In ems. The font's own lines are 1.45 high, which would push a text out of a snug box.
constexpr double kLineHeight = 1.25;
constexpr double kMaxFontSize = 1000;

/// How much of the spare room lies left of and above the text.
Point shareBefore(TextAlign align) {
    switch (align) {
        case kTextAlignCenter: return {0.5, 0.5};
        case kTextAlignTop: return {0.5, 0};
        case kTextAlignTopRight: return {1, 0};
        case kTextAlignRight: return {1, 0.5};
        case kTextAlignBottomRight: return {1, 1};
        case kTextAlignBottom: return {0.5, 1};
        case kTextAlignBottomLeft: return {0, 1};
        case kTextAlignLeft: return {0, 0.5};
        case kTextAlignTopLeft: break;
    }
    return {0, 0};
}

std::string displayable(const TextSpec& request) {
    std::string text = utf8::sanitize(request.text);
    const auto isControl = [&](unsigned char c) {
        return c < ' ' && (request.lines == kTextSingleLine || (c != '\n' && c != '\r' && c != '\t'));
    };
    std::ranges::replace_if(text, isControl, ' ');
    return text;
}

PangoLayout* newLayout() {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted, a text measures the same whatever the size of the window.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    return layout;
}

void setFont(PangoLayout* layout, const TextSpec& request) {
    const double size = std::clamp(request.fontSize, 1.0, kMaxFontSize);
    PangoFontDescription* font =
        pango_font_description_from_string(request.font.empty() ? kDefaultFamily : request.font.c_str());
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    PangoAttrList* attributes = pango_attr_list_new();
    const int lineHeight = pango_units_from_double(std::round(size * kLineHeight));
    pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(lineHeight));
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(false));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

Rect toRect(const PangoRectangle& r, Point offset = {}) {
    return {pango_units_to_double(r.x) + offset.x, pango_units_to_double(r.y) + offset.y,
            pango_units_to_double(r.width), pango_units_to_double(r.height)};
}

}  // namespace

TextLayout::TextLayout(const TextSpec& request)
    : m_text(displayable(request)), m_color(request.color), m_layout(newLayout(), g_object_unref) {
    PangoLayout* layout = m_layout.get();
    const Point share = shareBefore(request.align);
    const bool multiLine = request.lines == kTextMultiLines;
    const bool wraps = multiLine && request.box.width > 0;
    setFont(layout, request);
    pango_layout_set_text(layout, m_text.data(), static_cast<int>(m_text.size()));
    pango_layout_set_auto_dir(layout, false);
    pango_layout_set_alignment(layout, share.x == 0   ? PANGO_ALIGN_LEFT
                                       : share.x == 1 ? PANGO_ALIGN_RIGHT
                                                      : PANGO_ALIGN_CENTER);
    if (wraps) {
        pango_layout_set_width(layout, pango_units_from_double(request.box.width));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }

    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const Size natural{std::ceil(toRect(logical).width), std::round(toRect(logical).height)};
    m_size = {wraps ? request.box.width : std::max(request.box.width, natural.width),
              multiLine ? natural.height : std::max(request.box.height, natural.height)};
    m_offset = {wraps ? 0 : (m_size.width - natural.width) * share.x,
                (m_size.height - natural.height) * share.y};
    m_ink = toRect(ink, m_offset);
}

Rect TextLayout::caret(std::size_t byte) const {
    PangoRectangle position;
    pango_layout_get_cursor_pos(m_layout.get(), static_cast<int>(std::min(byte, m_text.size())), &position,
                                nullptr);
    return toRect(position, m_offset);
}

void TextLayout::draw(Canvas& canvas, Point origin, Color color, double alpha) const {
    canvas.setColor(color, alpha);
    cairo_move_to(canvas, origin.x + m_offset.x, origin.y + m_offset.y);
    pango_cairo_show_layout(canvas, m_layout.get());
    cairo_new_path(canvas);
}

}  // namespace xq::platform
