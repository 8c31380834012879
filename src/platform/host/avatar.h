#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace xq::platform {

/// The bytes of a PNG file that shows the central square of a picture, scaled down to 512 x 512 if it is
/// larger. Absent unless the file decodes within `maxPixels`. For a background thread.
std::optional<std::string> makeAvatar(const std::filesystem::path& file, double maxPixels);

}  // namespace xq::platform
