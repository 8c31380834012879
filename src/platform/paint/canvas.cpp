/*
 * Translates rectangles, colours, polygons and transforms into calls on one cairo context. Clips
 * and transforms add up until a `Saved` goes out of scope. `trace` only extends the current path,
 * and the caller decides whether to fill, stroke or clip with it.
 */
#include "platform/paint/canvas.h"

namespace xq::platform {
namespace {

/// Bilinear sampling has fast paths, but skips source pixels below half size.
cairo_filter_t smoothFilter(double scale) {
    return scale < 0.5 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
}

}  // namespace

Canvas::Canvas(Bitmap& target) : m_target(target), m_context(cairo_create(target.surface()), cairo_destroy) {}

void Canvas::transform(const Transform& t) {
    const cairo_matrix_t matrix{t.xx, t.yx, t.xy, t.yy, t.x0, t.y0};
    // The new transform acts on coordinates before those already set.
    cairo_transform(*this, &matrix);
}

void Canvas::setColor(Color color, double alpha) {
    cairo_set_source_rgba(*this, color.r / 255.0, color.g / 255.0, color.b / 255.0, alpha);
}

void Canvas::clip(const Rect& rect) {
    // cairo intersects this with the clip in force, so a clip can only shrink until it is
    // restored.
    cairo_rectangle(*this, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(*this);
}

void Canvas::fill(const Rect& rect) {
    cairo_rectangle(*this, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(*this);
}

void Canvas::trace(const Polygon& points) {
    // Forgets the current point, so the first `cairo_line_to` starts a new outline instead of
    // joining the one before.
    cairo_new_sub_path(*this);
    for (const Point& point : points) cairo_line_to(*this, point.x, point.y);
}

void Canvas::draw(const Bitmap& bitmap, const Rect& target, double alpha, bool smooth) {
    // An empty target would give a scale of zero, which cairo cannot invert.
    if (target.isEmpty()) return;
    const Saved saved(*this);
    const double scaleX = target.width / bitmap.width();
    const double scaleY = target.height / bitmap.height();
    // Must come before the transform, because `target` is in the outer coordinates. It also bounds
    // the painting, since the padded source has no end.
    clip(target);
    transform(Transform::translation(target.x, target.y) * Transform::scaling(scaleX, scaleY));
    cairo_set_source_surface(*this, bitmap.surface(), 0, 0);
    // Without padding, the edges of a stretched picture would fade into the nothing around it.
    cairo_pattern_set_extend(cairo_get_source(*this), CAIRO_EXTEND_PAD);
    // The axis that shrinks more decides: 200 pixels drawn 50 wide make 0.25, which needs the
    // slower filter even if the height is kept.
    cairo_pattern_set_filter(cairo_get_source(*this),
                             smooth ? smoothFilter(std::min(scaleX, scaleY)) : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(*this, alpha);
}

}  // namespace xq::platform
