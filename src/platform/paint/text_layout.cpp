#include "platform/paint/text_layout.h"

#include <cmath>
#include <optional>
#include <vector>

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

/// Chooses where the lines of a wrapped text end, as a reader would: after punctuation or between words
/// where the line is still well filled, and never with one or two letters alone on a line. A mark that
/// closes a line may take the room of its own, the line drawn a little tighter. The layout is measured
/// unwrapped.
class LineBreaker {
public:
    LineBreaker(PangoLayout* layout, double width) : m_width(pango_units_from_double(width)) {
        const char* text = pango_layout_get_text(layout);
        int count = 0;
        const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
        m_attrs.assign(attrs, attrs + count);
        for (const char* c = text; *c != '\0'; c = g_utf8_next_char(c)) {
            m_bytes.push_back(static_cast<int>(c - text));
            m_chars.push_back(g_utf8_get_char(c));
        }
        m_bytes.push_back(static_cast<int>(std::char_traits<char>::length(text)));
        m_letters.push_back(0);
        for (const gunichar c : m_chars) m_letters.push_back(m_letters.back() + (isLetter(c) ? 1 : 0));
        m_left.assign(m_chars.size(), 0);
        m_right.assign(m_chars.size(), 0);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            const auto at = std::ranges::lower_bound(m_bytes, pango_layout_iter_get_index(iter));
            if (at == m_bytes.end() || at - m_bytes.begin() >= static_cast<long>(m_chars.size())) continue;
            PangoRectangle extents;
            pango_layout_iter_get_char_extents(iter, &extents);
            m_left[at - m_bytes.begin()] = extents.x;
            m_right[at - m_bytes.begin()] = extents.x + extents.width;
        } while (pango_layout_iter_next_char(iter));
        pango_layout_iter_free(iter);
    }

    /// Forbids every break but those chosen. Where no break fits, the rest of the paragraph is left to pango.
    void apply(PangoLayout* layout) const {
        PangoAttrList* attributes = pango_attr_list_copy(pango_layout_get_attributes(layout));
        const int end = static_cast<int>(m_chars.size());
        for (int start = 0; start < end;) {
            int next = start + 1;
            while (next < end && !m_attrs[next].is_mandatory_break) ++next;
            forbidAllBut(attributes, plan(start, next), start, next);
            start = next;
        }
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }

private:
    static constexpr int kMinLetters = 3;

    static bool isLetter(gunichar c) { return !g_unichar_isspace(c) && !g_unichar_ispunct(c); }
    bool isHanging(int index) const {
        switch (g_unichar_type(m_chars[index])) {
            case G_UNICODE_OTHER_PUNCTUATION:
            case G_UNICODE_CLOSE_PUNCTUATION:
            case G_UNICODE_FINAL_PUNCTUATION: return true;
            default: return false;
        }
    }

    /// The ends of the lines of the paragraph [start, end), in characters; none past a place where no
    /// break fits.
    std::vector<int> plan(int start, int end) const {
        while (end > start && g_unichar_isspace(m_chars[end - 1])) --end;
        std::vector<int> breaks;
        for (int line = start; !fits(line, end);) {
            const std::optional<int> chosen = lineEnd(line, end);
            breaks.push_back(chosen.value_or(-1));
            if (!chosen) break;
            line = *chosen;
        }
        return breaks;
    }

    /// Where the line that starts at `line` had best end, before the paragraph's `end`.
    std::optional<int> lineEnd(int line, int end) const {
        std::optional<int> preferred;
        std::optional<int> good;
        std::optional<int> any;
        // Past a character that starts beyond the edge, nothing fits.
        for (int at = line + 1; at < end && m_left[at - 1] - m_left[line] <= m_width; ++at) {
            if (!m_attrs[at].is_line_break || !fits(line, at)) continue;
            any = at;
            if (letters(line, at) < kMinLetters || letters(at, end) < kMinLetters) continue;
            good = at;
            if (2 * width(line, at) >= m_width && isPause(m_chars[at - 1])) preferred = at;
        }
        if (preferred) return preferred;
        return good ? good : any;
    }

    /// Where a reader may stop: a blank between words, or a punctuation mark.
    static bool isPause(gunichar c) { return g_unichar_isspace(c) || g_unichar_ispunct(c); }

    void forbidAllBut(PangoAttrList* attributes, const std::vector<int>& breaks, int start, int end) const {
        for (const int line : breaks) {
            if (line < 0) return;
            keepOnOneLine(attributes, start, line);
            start = line;
        }
        keepOnOneLine(attributes, start, end);
    }

    /// A line that ends in a mark past the edge is drawn a little tighter, as wide as the box, since the
    /// box may clip what stands outside it.
    void keepOnOneLine(PangoAttrList* attributes, int start, int end) const {
        forbid(attributes, start, end);
        int last = end;
        while (last > start && g_unichar_isspace(m_chars[last - 1])) --last;
        const int excess = width(start, last) - m_width;
        if (excess <= 0 || last - start < 2) return;
        PangoAttribute* squeeze = pango_attr_letter_spacing_new(-(excess / (last - start - 1) + PANGO_SCALE));
        squeeze->start_index = m_bytes[start];
        squeeze->end_index = m_bytes[last];
        pango_attr_list_insert(attributes, squeeze);
    }

    void forbid(PangoAttrList* attributes, int start, int end) const {
        PangoAttribute* attribute = pango_attr_allow_breaks_new(false);
        attribute->start_index = m_bytes[start];
        attribute->end_index = m_bytes[end];
        pango_attr_list_insert(attributes, attribute);
    }

    /// Trailing blanks hang past the edge, and so may one closing mark.
    bool fits(int start, int end) const {
        while (end > start && g_unichar_isspace(m_chars[end - 1])) --end;
        if (end - start > 1 && isHanging(end - 1)) --end;
        return width(start, end) <= m_width;
    }
    int width(int start, int end) const { return end > start ? m_right[end - 1] - m_left[start] : 0; }
    int letters(int start, int end) const { return m_letters[end] - m_letters[start]; }

    int m_width;
    std::vector<PangoLogAttr> m_attrs;
    std::vector<int> m_bytes;
    std::vector<gunichar> m_chars;
    std::vector<int> m_left;
    std::vector<int> m_right;
    std::vector<int> m_letters;  ///< before each character
};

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
        LineBreaker(layout, request.box.width).apply(layout);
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
