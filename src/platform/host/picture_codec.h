#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xq::platform {

struct PictureSize {
    long width = 0;
    long height = 0;

    bool operator==(const PictureSize&) const = default;
};

/// The size that a PNG or JPEG file announces, found without decoding it.
std::optional<PictureSize> announcedSize(std::string_view bytes);

/// Whether that size is at least one pixel and at most `maxPixels`.
bool isWithinPixelLimit(std::string_view bytes, long maxPixels);

inline constexpr int MAX_AVATAR_SIDE = 512;

/// The central square of a PNG or JPEG file, scaled down to `MAX_AVATAR_SIDE` if need be, as a PNG file.
/// Absent when the bytes do not decode within `maxPixels`.
std::optional<std::string> makeAvatar(std::string_view bytes, long maxPixels);

}  // namespace xq::platform
