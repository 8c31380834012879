/*
 * Plain value types for positions, sizes, areas and colours, with y growing downwards. A `Rect`
 * without positive width and height is empty, and the operations that combine rectangles treat it
 * as nothing.
 */
#pragma once

#include <algorithm>

namespace xq::platform {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    double area() const { return width * height; }
    // Written as a negation so that a NaN side counts as empty too.
    bool isEmpty() const { return !(width > 0 && height > 0); }

    // The right and bottom edges are outside, so rectangles side by side share no point: `kScreen`
    // contains x = 0 but not x = 1920.
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool contains(const Rect& r) const {
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }

    // A negative margin shrinks, and may leave an empty result: width 10 with margin -6 gives -2.
    Rect inflated(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    // Rectangles that do not overlap give a plain `Rect{}`, not one with negative sides.
    Rect intersected(const Rect& r) const {
        const double left = std::max(x, r.x);
        const double top = std::max(y, r.y);
        const Rect common{left, top, std::min(right(), r.right()) - left,
                          std::min(bottom(), r.bottom()) - top};
        return common.isEmpty() ? Rect{} : common;
    }

    Rect united(const Rect& r) const {
        // An empty side is ignored; otherwise a `Rect{}` would stretch the result to the origin.
        if (isEmpty() || r.isEmpty()) return isEmpty() ? r : *this;
        const double left = std::min(x, r.x);
        const double top = std::min(y, r.y);
        return {left, top, std::max(right(), r.right()) - left, std::max(bottom(), r.bottom()) - top};
    }

    bool operator==(const Rect&) const = default;
};

/// Each channel runs from 0 to 255. As a tint, white changes nothing.
struct Color {
    int r = 255;
    int g = 255;
    int b = 255;

    bool operator==(const Color&) const = default;
};

/// The screen that the app lays itself out on, whatever the size of the window.
inline constexpr Rect kScreen{0, 0, 1920, 1080};

}  // namespace xq::platform
