/*
 * Turns a picture file into a small square PNG held in memory. The dimensions are read first and
 * checked against the limit, and only then is the picture decoded, cropped to its middle, scaled
 * down and encoded.
 */
#include "platform/host/avatar.h"

#include <algorithm>

#include "platform/paint/canvas.h"

namespace xq::platform {
namespace {

constexpr int MAX_SIDE = 512;

Bitmap centralSquare(const Bitmap& picture) {
    // A 1000 x 600 picture gives a side of 600, cut from x = 200 and drawn at 512 x 512; one of
    // 300 x 200 stays at 200.
    const double side = std::min(picture.width(), picture.height());
    const int scaledSide = std::min(static_cast<int>(side), MAX_SIDE);
    const Bitmap middle =
        picture.part({(picture.width() - side) / 2, (picture.height() - side) / 2, side, side});
    Bitmap square(scaledSide, scaledSide, picture.isOpaque());
    Canvas(square).draw(middle, square.rect());
    return square;
}

std::optional<std::string> encodePng(const Bitmap& picture) {
    std::string png;
    const auto append = [](void* output, const unsigned char* bytes, unsigned count) {
        static_cast<std::string*>(output)->append(reinterpret_cast<const char*>(bytes), count);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(picture.surface(), append, &png) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return png;
}

}  // namespace

std::optional<std::string> makeAvatar(const std::filesystem::path& file, double maxPixels) {
    const auto size = readPictureSize(file);
    // Refused before decoding, as a small file can unpack to a huge bitmap.
    if (!size || size->width * size->height > maxPixels) return std::nullopt;
    const auto picture = decodePicture(file);
    if (!picture) return std::nullopt;
    return encodePng(centralSquare(*picture));
}

}  // namespace xq::platform
