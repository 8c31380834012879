#pragma once

#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include "platform/paint/transform.h"
#include "platform/scene_types.h"

namespace xq::platform {

class Canvas;
class TextLayout;

/// A picture's file as it was when it was asked for.
struct PictureFile {
    std::filesystem::path path;
    /// Tells it from other files, from its other pixel formats and from its own later contents.
    std::string identity;
    Size size;
    PixelFormat format = kRGBA8888;
};

/// Something that draws itself, into the rectangle from (0, 0) to its item's size.
class Artwork {
public:
    virtual ~Artwork() = default;
    virtual void draw(Canvas& canvas) const = 0;
};

struct PictureContent {
    std::shared_ptr<const PictureFile> file;
    Rect source;
    std::optional<NineGrid> grid;
    ImageFilter filter = kFilterLinear;
    /// The next page of a flip-book, worth decoding ahead.
    std::shared_ptr<const PictureFile> upcoming;

    bool operator==(const PictureContent&) const = default;
};

struct TextContent {
    std::shared_ptr<const TextLayout> layout;
    Rect source;

    bool operator==(const TextContent&) const = default;
};

/// In the colour of the item's tint.
struct ShapeContent {
    Polygon points;
    bool closed = false;
    bool filled = false;
    double lineWidth = 1;
    /// Of the dot on each point; 0 for none.
    double pointSize = 0;

    bool operator==(const ShapeContent&) const = default;
};

struct ArtworkContent {
    std::shared_ptr<const Artwork> artwork;
    /// It is drawn again only when this changes.
    int revision = 0;

    bool operator==(const ArtworkContent&) const = default;
};

/// Where and how something shows, with all that it inherits worked in.
struct Placement {
    /// To the screen.
    Transform transform;
    Rect clip = kScreen;
    std::vector<Polygon> clipShapes;
    Color tint = kWhite;
    double alpha = 1;

    bool operator==(const Placement&) const = default;
};

/// One thing to paint. Items that compare equal paint the same pixels.
struct Item {
    /// Follows it from frame to frame.
    int key = 0;
    Placement placement;
    Size size;
    std::variant<PictureContent, TextContent, ShapeContent, ArtworkContent> content;

    Rect rect() const { return {0, 0, size.width, size.height}; }
    bool operator==(const Item&) const = default;
};

/// A frame, from the bottom up.
using DisplayList = std::vector<Item>;

inline Polygon cornersOf(const Rect& r) {
    return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
}

inline Color operator*(Color a, Color b) {
    return {a.r * b.r / 255, a.g * b.g / 255, a.b * b.b / 255};
}

}  // namespace xq::platform
