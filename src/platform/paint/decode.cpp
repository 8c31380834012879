/*
 * Decodes a PNG or JPEG file into a premultiplied bitmap. The header picks the loader, and the
 * result is turned upright, reduced to the wanted format and last of all premultiplied, because
 * the loaders deliver straight alpha and `reduced` expects it. The helpers treat a bitmap as one
 * unbroken run of pixels.
 */
#include <array>
#include <bit>
#include <mutex>

#include <SDL_image.h>
#include <png.h>

#include "platform/paint/bitmap.h"
#include "platform/paint/picture_header.h"
#include "platform/sdl_thread.h"

namespace xq::platform {
namespace {

using SdlSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The pixel with only the bits that `format` keeps, each channel spread over its full range again.
std::uint32_t reduced(std::uint32_t pixel, PixelFormat format) {
    using Bits = std::array<int, 4>;  // blue to alpha
    // Indexed by the format's own value, so the rows must keep the order of `PixelFormat`.
    constexpr std::array kBits{Bits{8, 8, 8, 8}, Bits{4, 4, 4, 4}, Bits{5, 5, 5, 1}, Bits{5, 6, 5, 0}};
    std::uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int bits = kBits[format][channel];
        const std::uint32_t kept = (pixel >> 8 * channel & 0xff) >> (8 - bits);
        // With 5 bits, 200 is kept as 25 and spread to 25 * 255 / 31 = 205. A channel without bits
        // becomes 255, which makes the pixel opaque and avoids dividing by zero.
        result |= (bits == 0 ? 255 : kept * 255 / ((1u << bits) - 1)) << 8 * channel;
    }
    return result;
}

std::uint32_t premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    // Red and blue lie far enough apart to be scaled in one multiplication.
    std::uint32_t redBlue = (pixel & 0xff00ff) * alpha + 0x800080;
    std::uint32_t green = (pixel & 0xff00) * alpha + 0x8000;
    // Divides by 255 with rounding: 200 at alpha 128 gives 25728, then (25728 + 100) >> 8 = 100.
    // Each product stays below 65536, so blue never spills into red.
    redBlue = (redBlue + (redBlue >> 8 & 0xff00ff)) >> 8 & 0xff00ff;
    green = (green + (green >> 8 & 0xff00)) >> 8 & 0xff00;
    return alpha << 24 | redBlue | green;
}

std::span<std::uint32_t> pixelsOf(const Bitmap& own) {
    // Holds only where rows have no padding, as in bitmaps that allocate their own pixels. A view
    // from `part` would run into its neighbours.
    return {own.row(0).data(), own.bytes() / 4};
}

/// Straight into the bitmap, which is twice as fast as by way of an SDL surface.
std::optional<Bitmap> loadPng(const std::filesystem::path& file) {
    png_image png{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> closer(&png, png_image_free);
    if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
    // cairo's pixels are words in native byte order with alpha on top, so on a little-endian
    // machine blue is the first byte.
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    // Without this, libpng takes 16-bit files that state no colour space for linear light, and
    // they come out too bright.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap(int(png.width), int(png.height), false);
    // A row stride of 0 means rows packed without gaps.
    if (!png_image_finish_read(&png, nullptr, pixelsOf(bitmap).data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

std::optional<Bitmap> loadJpeg(const std::filesystem::path& file) {
    tidySdlAtThreadEnd();
    static std::once_flag initialised;
    // Several threads may decode at once, but only the first to arrive initialises the library,
    // and the others wait for it.
    std::call_once(initialised, IMG_Init, IMG_INIT_JPG);
    // Left to guess the format, SDL could find another picture in the file than the one that was measured.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> in(SDL_RWFromFile(file.c_str(), "rb"),
                                                                SDL_RWclose);
    const SdlSurface loaded(in ? IMG_LoadJPG_RW(in.get()) : nullptr, SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    Bitmap bitmap(loaded->w, loaded->h, false);
    const int failed =
        SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                          SDL_PIXELFORMAT_ARGB8888, pixelsOf(bitmap).data(), loaded->w * 4);
    return failed ? std::nullopt : std::optional(std::move(bitmap));
}

Bitmap upright(const Bitmap& stored, Orientation orientation) {
    const int width = stored.width();
    const int height = stored.height();
    const bool swaps = orientation.swapsAxes;
    Bitmap turned(swaps ? height : width, swaps ? width : height, false);
    const auto from = pixelsOf(stored);
    const auto to = pixelsOf(turned);
    for (int y = 0; y < height; ++y) {
        const int row = orientation.mirrorsY ? height - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const int column = orientation.mirrorsX ? width - 1 - x : x;
            // Mirroring picks the source pixel along the stored axes, and swapping then decides
            // where it lands. A picture 3 wide and 2 high becomes 2 wide and 3 high, and its pixel
            // at x = 2, y = 1 goes to 2 * 2 + 1 = 5, which is row 2, column 1.
            to[swaps ? x * height + y : y * width + x] = from[row * width + column];
        }
    }
    return turned;
}

}  // namespace

std::optional<Size> readPictureSize(const std::filesystem::path& file) {
    const auto header = readPictureHeader(file);
    return header ? std::optional(header->size) : std::nullopt;
}

std::optional<Bitmap> decodePicture(const std::filesystem::path& file, PixelFormat format) {
    const auto header = readPictureHeader(file);
    if (!header) return std::nullopt;
    auto bitmap = header->kind == PictureHeader::Kind::Png ? loadPng(file) : loadJpeg(file);
    if (!bitmap) return std::nullopt;
    if (header->orientation != Orientation{}) bitmap = upright(*bitmap, header->orientation);

    const std::span<std::uint32_t> pixels = pixelsOf(*bitmap);
    // The range check also keeps the index into `kBits` within the table.
    if (format > kRGBA8888 && format <= kRGB565) {
        // Runs before the test for opacity, since it can change alpha: with 4 bits, 250 becomes
        // 255, and a format without alpha makes every pixel opaque.
        for (std::uint32_t& pixel : pixels) pixel = reduced(pixel, format);
    }
    bool opaque = true;
    for (std::uint32_t& pixel : pixels) {
        // Full alpha leaves the colours as they are, so these pixels need no work.
        if (pixel >> 24 == 0xff) continue;
        pixel = premultiplied(pixel);
        opaque = false;
    }
    // Knowing that a picture is opaque lets painting copy it, and skip all that lies beneath.
    if (opaque) bitmap->makeOpaque();
    return bitmap;
}

}  // namespace xq::platform
