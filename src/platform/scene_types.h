#pragma once

#include <compare>
#include <optional>
#include <string>
#include <variant>

#include "base/callback.h"
#include "base/constants.h"
#include "base/geometry.h"

namespace xq::platform {

/// The screen that the app lays itself out on, whatever the size of the window.
inline constexpr Rect kScreen{0, 0, 1920, 1080};

/// Names one object of a scene. No id is handed out twice, and the default one names nothing.
template <class Tag>
struct Id {
    int value = 0;

    explicit operator bool() const { return value != 0; }
    auto operator<=>(const Id&) const = default;
};

using ResourceId = Id<struct ResourceTag>;
using AnimId = Id<struct AnimTag>;
using PropId = Id<struct PropTag>;
using DrawingId = Id<struct DrawingTag>;

// Resources

struct ImageSpec {
    /// Absolute, or looked for among the assets and then among the downloaded pictures.
    std::string file;
    PixelFormat format = kRGBA8888;
    ImageFilter filter = kFilterLinear;
};

/// A side of the box that is 0 takes the text's own size. A single line is never cut: the picture grows
/// to hold it. Several lines wrap at the box's width, and the picture is exactly as high as they are.
struct TextSpec {
    /// UTF-8, or the display's code page on the "win32" platform.
    std::string text;
    Size box;
    TextAlign align = kTextAlignLeft;
    std::string font;
    double fontSize = 24;
    Color color = kWhite;
    TextLines lines = kTextSingleLine;
};

// Animated values

struct AnimSpec {
    AnimMode mode = kAnimNormal;
    double from = 0;
    double to = 1;
    double durationMs = 0;
    /// A negative delay is none.
    double delayMs = 0;
    /// Steps through the whole numbers, giving each the same time.
    bool whole = false;
    /// Numbers to look the (whole) value up in, counted from 0.
    ResourceId table;
};

struct AnimEvent {
    AnimMode mode = kAnimNormal;
    AnimId id;
    /// 1 for a value's first event, and one more for each that follows.
    int period = 0;
};

// Properties

/// One number of a property: left alone, fixed, or following an animated value.
using Channel = std::variant<std::monostate, double, AnimId>;

namespace prop {

struct Translate {
    Channel x, y;
};
struct Rotate {
    Channel degrees;
    Pivot pivot;
};
struct Scale {
    Channel x, y;
    Pivot pivot;
};
struct Tint {
    Channel r, g, b;
};
struct Transparency {
    Channel alpha;
};
struct ImageIndex {
    Channel index;
};
/// In the parent's coordinates. A channel that is left alone takes the drawing's own rectangle.
struct Clip {
    Channel x, y, width, height;
};
struct PointSize {
    Channel size;
};
struct LineWidth {
    Channel width;
};

}  // namespace prop

using PropSpec = std::variant<prop::Translate, prop::Rotate, prop::Scale, prop::Tint, prop::Transparency,
                              prop::ImageIndex, prop::Clip, prop::PointSize, prop::LineWidth>;

// Drawings

struct Touch {
    FingerAction action = kFingerDown;
    /// On the screen.
    double x = 0;
    double y = 0;
    /// The drawing on which the finger went down, and the one under it now.
    DrawingId first;
    DrawingId current;
};

/// Answers true to let the event go on to the next drawing below.
using TouchHandler = Callback<bool(const Touch&)>;
using DragHandler = Callback<void(const Touch&)>;

/// A text or a picture of which some part is on the screen, though perhaps behind another.
struct Shown {
    DrawingId drawing;
    /// The drawing's name.
    std::string name;
    /// The text in UTF-8, or the picture's file as it was named.
    std::string content;
    /// On the screen, before clipping.
    Rect rect;
    /// The text's colour, or the picture's tint.
    Color color;
    double alpha = 1;
};

struct SceneCounts {
    int resources = 0;
    int anims = 0;
    int props = 0;
    int drawings = 0;

    bool operator==(const SceneCounts&) const = default;
};

}  // namespace xq::platform
