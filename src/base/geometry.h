#pragma once

#include <algorithm>

#include "base/constants.h"

// Outside the painter, lengths are pixels of the 1920x1080 design, whatever the size of the window.
namespace xq {

struct Point {
    double x = 0;
    double y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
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

    static constexpr Rect of(Point origin, Size size) {
        return {origin.x, origin.y, size.width, size.height};
    }

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point center() const { return {x + width / 2, y + height / 2}; }
    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr double area() const { return width * height; }
    constexpr bool isEmpty() const { return !(width > 0 && height > 0); }

    constexpr bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    constexpr bool encloses(const Rect& r) const {
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }

    constexpr Rect inflated(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    constexpr Rect intersected(const Rect& r) const {
        const double left = std::max(x, r.x);
        const double top = std::max(y, r.y);
        const Rect common{left, top, std::min(right(), r.right()) - left,
                          std::min(bottom(), r.bottom()) - top};
        return common.isEmpty() ? Rect{} : common;
    }

    constexpr Rect united(const Rect& r) const {
        if (isEmpty() || r.isEmpty()) return isEmpty() ? r : *this;
        const double left = std::min(x, r.x);
        const double top = std::min(y, r.y);
        return {left, top, std::max(right(), r.right()) - left, std::max(bottom(), r.bottom()) - top};
    }

    bool operator==(const Rect&) const = default;
};

/// Channels run from 0 to 255. As a tint, white changes nothing.
struct Color {
    int r = 0;
    int g = 0;
    int b = 0;

    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kGrey{128, 128, 128};
inline constexpr Color kBlack{0, 0, 0};

/// The borders of a picture that keep their size when it is stretched.
struct NineGrid {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const NineGrid&) const = default;
};

/// What a drawing turns or scales around. `point`, from its origin, counts only with `kCenterXY`.
struct Pivot {
    CenterMode mode = kNotCenter;
    Point point = {};
};

}  // namespace xq
