/*
 * Turns the bytes of a PNG or JPEG file into a small square PNG. The size is first read from the
 * file's header and held against the caller's limit, so that an oversized picture is refused
 * before memory is spent on decoding it. What passes is decoded by SDL into cairo's pixel layout,
 * cropped and scaled by cairo, and encoded again.
 */
#include "platform/host/picture_codec.h"

#include <algorithm>
#include <memory>

#include <SDL_image.h>
#include <cairo.h>

namespace xq::platform {
namespace {

using namespace std::string_view_literals;

using Pixels = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* held) { SDL_FreeSurface(held); })>;
using Surface =
    std::unique_ptr<cairo_surface_t, decltype([](cairo_surface_t* held) { cairo_surface_destroy(held); })>;
using Canvas = std::unique_ptr<cairo_t, decltype([](cairo_t* held) { cairo_destroy(held); })>;

// The `sv` suffix keeps the zero bytes, at the first of which a plain literal would end. These 16
// bytes run up to the width, so `pngSize` starts right at it.
constexpr std::string_view PNG_START = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
constexpr std::string_view JPEG_START = "\xff\xd8";

long bigEndian(std::string_view bytes) {
    long value = 0;
    // Without the cast a byte from 0x80 up could be negative and set all the higher bits. The
    // bytes 02 58 give 2 * 256 + 88 = 600.
    for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

std::optional<PictureSize> pngSize(std::string_view header) {
    if (header.size() < 8) return std::nullopt;
    return PictureSize{bigEndian(header.substr(0, 4)), bigEndian(header.substr(4, 4))};
}

/// Walks the segments up to the frame header. Anything irregular on the way is refused, since a decoder
/// that skipped it might come to another header than this walk.
std::optional<PictureSize> jpegSize(std::string_view segments) {
    // Nine bytes reach to the end of the width in a frame header: ff, marker, length (2),
    // precision (1), height (2), width (2).
    while (segments.size() >= 9 && segments.starts_with('\xff')) {
        const long marker = bigEndian(segments.substr(1, 1));
        // A marker may be preceded by any number of ff fill bytes; dropping one leaves the next as
        // the start.
        if (marker == 0xff) {
            segments.remove_prefix(1);
            continue;
        }
        // Markers without a length, and the start of the scan data, which may not come before the
        // frame header.
        if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) break;
        const bool isTable = marker == 0xc4 || marker == 0xcc;
        // c4 and cc lie among the frame headers but hold tables. The height comes first: ff c0 00
        // 11 08 01 e0 02 80 is 640 by 480.
        if (marker <= 0xcf && !isTable) {
            return PictureSize{bigEndian(segments.substr(7, 2)), bigEndian(segments.substr(5, 2))};
        }
        const auto length = static_cast<std::size_t>(bigEndian(segments.substr(2, 2)));
        // The length counts its own two bytes but not the marker's: ff e0 00 10 takes 18. The
        // `min` keeps a length beyond the end from overrunning the view.
        segments.remove_prefix(std::min(2 + length, segments.size()));
    }
    return std::nullopt;
}

/// In cairo's layout: premultiplied ARGB.
Pixels decode(std::string_view bytes) {
    SDL_RWops* input = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!input) return nullptr;
    // The input refers to `bytes` without copying, and the loaders leave it open, so it is closed
    // here whether or not they succeed.
    const Pixels decoded(bytes.starts_with(PNG_START) ? IMG_LoadPNG_RW(input) : IMG_LoadJPG_RW(input));
    SDL_RWclose(input);

    constexpr auto FORMAT = SDL_PIXELFORMAT_ARGB8888;
    Pixels argb(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), FORMAT, 0) : nullptr);
    if (argb)
        SDL_PremultiplyAlpha(argb->w, argb->h, FORMAT, argb->pixels, argb->pitch, FORMAT, argb->pixels,
                             argb->pitch);
    return argb;
}

Surface centralSquare(const SDL_Surface& picture) {
    const int side = std::min(picture.w, picture.h);
    // Skips to the square's first pixel, at 4 bytes each: 800 by 600 starts 100 pixels, or 400
    // bytes, into row 0. The source surface borrows these pixels, so `picture` must outlive it.
    auto* corner = static_cast<unsigned char*>(picture.pixels) + (picture.h - side) / 2 * picture.pitch +
                   (picture.w - side) / 2 * 4;
    const Surface source(
        cairo_image_surface_create_for_data(corner, CAIRO_FORMAT_ARGB32, side, side, picture.pitch));

    // Never enlarges: a side of 1024 is scaled by 0.5, one of 300 by 1. The side must not be zero,
    // which `isWithinPixelLimit` ensures.
    const int scaledSide = std::min(side, MAX_AVATAR_SIDE);
    const double scale = static_cast<double>(scaledSide) / side;
    Surface square(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scaledSide, scaledSide));
    const Canvas canvas(cairo_create(square.get()));
    // Has to precede the source, which cairo fixes to the scale in force when it is set.
    cairo_scale(canvas.get(), scale, scale);
    cairo_set_source_surface(canvas.get(), source.get(), 0, 0);
    // Otherwise the edges fade into the transparency around the picture.
    cairo_pattern_set_extend(cairo_get_source(canvas.get()), CAIRO_EXTEND_PAD);
    cairo_paint(canvas.get());
    return square;
}

std::optional<std::string> encodePng(const Surface& picture) {
    std::string png;
    const auto append = [](void* output, const unsigned char* bytes, unsigned count) {
        static_cast<std::string*>(output)->append(reinterpret_cast<const char*>(bytes), count);
        return CAIRO_STATUS_SUCCESS;
    };
    // Also fails for a surface that cairo could not create, so `centralSquare` needs no check of
    // its own.
    if (cairo_surface_write_to_png_stream(picture.get(), append, &png) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return png;
}

}  // namespace

std::optional<PictureSize> announcedSize(std::string_view bytes) {
    if (bytes.starts_with(PNG_START)) return pngSize(bytes.substr(PNG_START.size()));
    if (bytes.starts_with(JPEG_START)) return jpegSize(bytes.substr(JPEG_START.size()));
    return std::nullopt;
}

bool isWithinPixelLimit(std::string_view bytes, long maxPixels) {
    const auto size = announcedSize(bytes);
    // Divides because the product of two announced sizes could overflow; the height is tested
    // first, so it is not zero. With a limit of 100, 30 by 4 fails, as 30 > 25.
    return size && size->width > 0 && size->height > 0 && size->width <= maxPixels / size->height;
}

std::optional<std::string> makeAvatar(std::string_view bytes, long maxPixels) {
    const Pixels picture = isWithinPixelLimit(bytes, maxPixels) ? decode(bytes) : nullptr;
    // SDL keeps an error text for each thread, and frees it by itself only on threads that it started.
    SDL_TLSCleanup();
    if (!picture) return std::nullopt;
    return encodePng(centralSquare(*picture));
}

}  // namespace xq::platform
