#pragma once

#include <filesystem>
#include <optional>

#include "base/geometry.h"

namespace xq::platform {

/// Where the pixels of the upright picture lie among the stored ones. A camera stores a photograph as its
/// sensor saw it, and notes how it was held.
struct Orientation {
    bool swapsAxes = false;
    /// Of the stored picture.
    bool mirrorsX = false;
    bool mirrorsY = false;

    bool operator==(const Orientation&) const = default;
};

struct PictureHeader {
    enum class Kind { Png, Jpeg };

    Kind kind = Kind::Png;
    /// Of the upright picture.
    Size size;
    Orientation orientation;
};

/// What a PNG or JPEG file says of itself, without decoding it. Absent also when it is absurdly large.
std::optional<PictureHeader> readPictureHeader(const std::filesystem::path& file);

}  // namespace xq::platform
