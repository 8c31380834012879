/*
 * Paints the common look of the host's panels with cairo: the frame, button faces, captions, the
 * pointer and clipped text. The public functions build on a few helpers that fill, stroke and
 * centre within a rect in the canvas's current coordinates. Colours follow from the face and the
 * focus, and no state is kept here between calls.
 */
#include "platform/host/panel_style.h"

#include "platform/paint/canvas.h"

namespace xq::platform::style {
namespace {

constexpr const char* kCaptionFont = "LXGW WenKai, Noto Sans CJK SC Bold";
constexpr Color kOldGold{185, 143, 74};

struct Shades {
    Color top;
    Color bottom;
};

void traceRounded(Canvas& canvas, const Rect& r, double radius) {
    constexpr double kQuarter = std::numbers::pi / 2;
    // The corner arcs turn around the corners of this smaller rect: 100 by 60 with a radius of 12
    // leaves 76 by 36. Each side must be at least twice the radius, or the centres change places.
    const Rect centers = r.inflated(-radius);
    cairo_new_path(canvas);
    // With y running down, growing angles go clockwise, here from the bottom right corner. Cairo
    // links each arc to the previous one with a straight line, and these lines are the sides.
    cairo_arc(canvas, centers.right(), centers.bottom(), radius, 0, kQuarter);
    cairo_arc(canvas, centers.x, centers.bottom(), radius, kQuarter, 2 * kQuarter);
    cairo_arc(canvas, centers.x, centers.y, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_arc(canvas, centers.right(), centers.y, radius, 3 * kQuarter, 4 * kQuarter);
    cairo_close_path(canvas);
}

void fillRounded(Canvas& canvas, const Rect& r, double radius, Shades shades) {
    // The gradient spans exactly this rect's height, so tall and low faces both show the full
    // range from top to bottom shade.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, r.y, 0, r.bottom());
    for (const auto& [offset, color] : {std::pair(0, shades.top), std::pair(1, shades.bottom)}) {
        cairo_pattern_add_color_stop_rgb(gradient, offset, color.r / 255.0, color.g / 255.0, color.b / 255.0);
    }
    cairo_set_source(canvas, gradient);
    // The canvas holds its own reference to the source by now, so this gives up only ours.
    cairo_pattern_destroy(gradient);
    traceRounded(canvas, r, radius);
    cairo_fill(canvas);
}

void strokeRounded(Canvas& canvas, const Rect& r, double radius, double width, Color color,
                   double alpha = 1) {
    canvas.setColor(color, alpha);
    cairo_set_line_width(canvas, width);
    traceRounded(canvas, r, radius);
    cairo_stroke(canvas);
}

Shades shadesOf(Face face, bool focused) {
    // The order decides: a field keeps its pale shades even with the focus, which then shows only
    // in the ring of `drawFace`, while a focused primary button gives up its red for gold.
    if (face == Face::Field) return {{232, 220, 193}, kPaper};
    if (focused) return {{252, 228, 170}, {222, 168, 88}};
    if (face == Face::Primary) return {kVermilion, {128, 20, 16}};
    return {{96, 60, 35}, {70, 42, 24}};
}

void drawCentered(Canvas& canvas, const Rect& rect, const std::string& text, double fontSize, Color color) {
    const TextLayout layout({.text = text, .font = kCaptionFont, .fontSize = fontSize});
    const Point center = rect.center();
    // The layout has no box, so its size is that of the text: 40 wide around a centre of 100
    // starts at 80. Text wider than the rect sticks out evenly on both sides.
    layout.draw(canvas, {center.x - layout.size().width / 2, center.y - layout.size().height / 2}, color);
}

}  // namespace

void drawPanel(Canvas& canvas, Size size, const std::string& title) {
    const Rect whole{0, 0, size.width, size.height};
    fillRounded(canvas, whole.inflated(-2), 28, {{58, 34, 20}, {30, 17, 10}});
    // A stroke lies half on each side of its path, so a width of 4 on a path 2 inside ends right
    // at the panel's edge.
    strokeRounded(canvas, whole.inflated(-2), 28, 4, kOldGold);
    strokeRounded(canvas, whole.inflated(-15), 17, 1.5, kOldGold, 0.45);
    drawCentered(canvas, {0, 24, size.width, kContentTop - 40}, title, 54, kGold);
}

void drawFace(Canvas& canvas, const Rect& rect, Face face, bool focused) {
    constexpr double kRadius = 12;
    fillRounded(canvas, rect, kRadius, shadesOf(face, focused));
    strokeRounded(canvas, rect, kRadius, 1.5, kOldGold, 0.55);
    // The radius grows with the rect, which keeps the ring concentric with the face. It reaches
    // 6.5 units beyond the face, less than the gap that `Panel::addRow` leaves between buttons.
    if (focused) strokeRounded(canvas, rect.inflated(4), kRadius + 4, 5, {255, 214, 92});
}

void drawPointer(Canvas& canvas, Point tip) {
    constexpr double kHead = 30;
    constexpr double kShaft = 13;
    constexpr double kHeight = 68;
    constexpr double kNeck = 30;
    cairo_new_path(canvas);
    // Runs from the tip up the right side and down the left. For a tip at (100, 200) the head's
    // base lies at y 170 from x 70 to 130, and the shaft rises to y 132.
    cairo_move_to(canvas, tip.x, tip.y);
    cairo_line_to(canvas, tip.x + kHead, tip.y - kNeck);
    cairo_line_to(canvas, tip.x + kShaft, tip.y - kNeck);
    cairo_line_to(canvas, tip.x + kShaft, tip.y - kHeight);
    cairo_line_to(canvas, tip.x - kShaft, tip.y - kHeight);
    cairo_line_to(canvas, tip.x - kShaft, tip.y - kNeck);
    cairo_line_to(canvas, tip.x - kHead, tip.y - kNeck);
    cairo_close_path(canvas);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, tip.y - kHeight, 0, tip.y);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.42, 0.92, 0.68);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.05, 0.55, 0.38);
    cairo_set_source(canvas, gradient);
    cairo_pattern_destroy(gradient);
    // Keeps the path, which the stroke below needs for the outline.
    cairo_fill_preserve(canvas);
    canvas.setColor({236, 255, 244});
    cairo_set_line_width(canvas, 3);
    cairo_set_line_join(canvas, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(canvas);
}

void drawCaption(Canvas& canvas, const Rect& rect, const std::string& caption, bool focused) {
    drawCentered(canvas, rect, caption, 44, focused ? kInk : kPaper);
}

void drawLine(Canvas& canvas, const Rect& rect, const std::string& text, double fontSize, Color color,
              TextAlign align) {
    // Cairo can only narrow a clip, so the state is saved here and restored on return; otherwise
    // later drawing would stay confined to this rect.
    const Canvas::Saved saved(canvas);
    canvas.clip(rect);
    TextLayout({.text = text, .box = {rect.width, rect.height}, .align = align, .fontSize = fontSize})
        .draw(canvas, {rect.x, rect.y}, color);
}

}  // namespace xq::platform::style
