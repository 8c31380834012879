#pragma once

#include <memory>

#include <cairo.h>

#include "platform/paint/bitmap.h"
#include "platform/paint/transform.h"

namespace xq::platform {

/// A cairo context on a bitmap, with the few operations that take our own types.
class Canvas {
public:
    /// Restores the canvas's clip, transform and source at the end of a block.
    class Saved {
    public:
        explicit Saved(Canvas& canvas) : m_context(canvas) { cairo_save(m_context); }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;
        ~Saved() { cairo_restore(m_context); }

    private:
        cairo_t* m_context;
    };

    explicit Canvas(Bitmap& target);

    operator cairo_t*() const { return m_context.get(); }
    Bitmap& target() const { return m_target; }

    void transform(const Transform& transform);
    void setColor(Color color, double alpha = 1);
    void clip(const Rect& rect);
    void fill(const Rect& rect);
    void trace(const Polygon& points);
    /// Stretches `bitmap` over `target`.
    void draw(const Bitmap& bitmap, const Rect& target, double alpha = 1, bool smooth = true);

private:
    Bitmap& m_target;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_context;
};

}  // namespace xq::platform
