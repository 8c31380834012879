/*
 * Maps points, polygons and rectangles between coordinate systems with six numbers. Transforms are
 * plain values: the factories build simple ones, the product chains them, and the call operator
 * applies the result to points. Rectangles go through their corners, since a turned one is no
 * longer upright.
 */
#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace xq::platform {

using Polygon = std::vector<Point>;

inline Rect boundsOf(std::span<const Point> points) {
    // The smallest and largest of an empty range are undefined.
    if (points.empty()) return {};
    const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    return {left.x, top.y, right.x - left.x, bottom.y - top.y};
}

/// An affine map of the plane. `a * b` applies `b` first.
struct Transform {
    // The factories and the product fill these by position, so the order matters: the images of
    // the x and y axes, then the shift.
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Transform scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    // Positive angles turn the x axis towards the y axis: 90 takes (1, 0) to (0, 1).
    static Transform rotation(double degrees) {
        const double angle = degrees * std::numbers::pi / 180;
        return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
    }

    /// The same turn or scaling with `pivot` standing still.
    Transform around(Point pivot) const {
        // Read from the right: scaling by 2 around (10, 10) takes (11, 10) to (1, 0), (2, 0) and
        // then (12, 10).
        return translation(pivot.x, pivot.y) * *this * translation(-pivot.x, -pivot.y);
    }

    Transform operator*(const Transform& t) const {
        return {xx * t.xx + xy * t.yx, yx * t.xx + yy * t.yx,      xx * t.xy + xy * t.yy,
                yx * t.xy + yy * t.yy, xx * t.x0 + xy * t.y0 + x0, yx * t.x0 + yy * t.y0 + y0};
    }

    Point operator()(Point p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }

    Polygon operator()(Polygon polygon) const {
        for (Point& point : polygon) point = (*this)(point);
        return polygon;
    }

    /// The smallest upright rectangle around the image of `r`.
    Rect bounds(const Rect& r) const {
        const Transform& map = *this;
        const std::array corners{map(Point{r.x, r.y}), map(Point{r.right(), r.y}),
                                 map(Point{r.right(), r.bottom()}), map(Point{r.x, r.bottom()})};
        return boundsOf(corners);
    }

    /// Neither turns nor mirrors.
    bool isUpright() const { return xy == 0 && yx == 0 && xx > 0 && yy > 0; }

    std::optional<Transform> inverse() const {
        const double d = xx * yy - xy * yx;
        // Refuses a determinant of 0, as of a scaling by 0, and also one that is subnormal,
        // infinite or not a number.
        if (!std::isnormal(d)) return std::nullopt;
        return Transform{yy / d, -yx / d, -xy / d, xx / d, (xy * y0 - yy * x0) / d, (yx * x0 - xx * y0) / d};
    }

    bool operator==(const Transform&) const = default;
};

}  // namespace xq::platform
