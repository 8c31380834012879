#pragma once

#include "base/constants.h"

// Lengths are pixels of the 1920x1080 design, whatever the size of the window.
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
    constexpr bool contains(Point point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// Channels run from 0 to 255.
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
};

/// What a drawing turns or scales around. `point` counts only with `kCenterXY`.
struct Pivot {
    CenterMode mode = kNotCenter;
    Point point = {};
};

}  // namespace xq
