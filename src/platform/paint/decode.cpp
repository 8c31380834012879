#include <bit>
#include <fstream>
#include <mutex>

#include <SDL_image.h>
#include <png.h>

#include "platform/paint/bitmap.h"
#include "platform/sdl_thread.h"

namespace xq::platform {
namespace {

constexpr double kMaxSide = 16384;
constexpr double kMaxPixels = 50e6;

using SdlSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::uint32_t readBigEndian(std::istream& in, int bytes) {
    std::uint32_t value = 0;
    while (bytes-- > 0) value = value << 8 | (in.get() & 0xff);
    return value;
}

Size readPngSize(std::istream& in) {
    in.seekg(12);
    if (readBigEndian(in, 4) != 0x49484452) return {};  // "IHDR"
    const double width = readBigEndian(in, 4);
    const double height = readBigEndian(in, 4);
    return {width, height};
}

Size readJpegSize(std::istream& in) {
    while (in.get() == 0xff) {
        while (in.peek() == 0xff) in.get();
        const int marker = in.get();
        // These have no length. Skipping by one could lead past the header that the decoder will use.
        if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) break;
        const std::streamoff length = readBigEndian(in, 2);
        const bool startsFrame =
            (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startsFrame) {
            in.ignore();  // the precision
            const double height = readBigEndian(in, 2);
            const double width = readBigEndian(in, 2);
            return {width, height};
        }
        if (length < 2) break;
        in.seekg(length - 2, std::ios::cur);
    }
    return {};
}

/// The pixel with only the bits that `format` keeps, each channel spread over its full range again.
std::uint32_t reduced(std::uint32_t pixel, PixelFormat format) {
    constexpr int kBits[][4] = {{8, 8, 8, 8}, {4, 4, 4, 4}, {5, 5, 5, 1}, {5, 6, 5, 0}};  // blue to alpha
    std::uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int bits = kBits[format][channel];
        const std::uint32_t kept = (pixel >> 8 * channel & 0xff) >> (8 - bits);
        result |= (bits == 0 ? 255 : kept * 255 / ((1u << bits) - 1)) << 8 * channel;
    }
    return result;
}

std::uint32_t premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    // Red and blue lie far enough apart to be scaled in one multiplication.
    std::uint32_t redBlue = (pixel & 0xff00ff) * alpha + 0x800080;
    std::uint32_t green = (pixel & 0xff00) * alpha + 0x8000;
    redBlue = (redBlue + (redBlue >> 8 & 0xff00ff)) >> 8 & 0xff00ff;
    green = (green + (green >> 8 & 0xff00)) >> 8 & 0xff00;
    return alpha << 24 | redBlue | green;
}

std::span<std::uint32_t> pixelsOf(const Bitmap& own) {
    return {own.row(0).data(), own.bytes() / 4};
}

/// Straight into the bitmap, which is twice as fast as by way of an SDL surface.
std::optional<Bitmap> loadPng(const std::filesystem::path& file) {
    png_image png{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> closer(&png, png_image_free);
    if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap(int(png.width), int(png.height), false);
    if (!png_image_finish_read(&png, nullptr, pixelsOf(bitmap).data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

std::optional<Bitmap> loadJpeg(const std::filesystem::path& file) {
    tidySdlAtThreadEnd();
    static std::once_flag initialised;
    std::call_once(initialised, IMG_Init, IMG_INIT_JPG);
    const SdlSurface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    Bitmap bitmap(loaded->w, loaded->h, false);
    const int failed =
        SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                          SDL_PIXELFORMAT_ARGB8888, pixelsOf(bitmap).data(), loaded->w * 4);
    return failed ? std::nullopt : std::optional(std::move(bitmap));
}

}  // namespace

std::optional<Size> readPictureSize(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::uint32_t magic = readBigEndian(in, 2);
    const Size size = magic == 0x8950 ? readPngSize(in) : magic == 0xffd8 ? readJpegSize(in) : Size{};
    const double pixels = size.width * size.height;
    if (!in || pixels == 0 || pixels > kMaxPixels || std::max(size.width, size.height) > kMaxSide) {
        return std::nullopt;
    }
    return size;
}

std::optional<Bitmap> decodePicture(const std::filesystem::path& file, PixelFormat format) {
    if (!readPictureSize(file)) return std::nullopt;
    auto bitmap = std::ifstream(file, std::ios::binary).get() == 0x89 ? loadPng(file) : loadJpeg(file);
    if (!bitmap) return std::nullopt;

    const std::span<std::uint32_t> pixels = pixelsOf(*bitmap);
    if (format > kRGBA8888 && format <= kRGB565) {
        for (std::uint32_t& pixel : pixels) pixel = reduced(pixel, format);
    }
    bool opaque = true;
    for (std::uint32_t& pixel : pixels) {
        if (pixel >> 24 == 0xff) continue;
        pixel = premultiplied(pixel);
        opaque = false;
    }
    // Knowing that a picture is opaque lets painting copy it, and skip all that lies beneath.
    if (opaque) bitmap->makeOpaque();
    return bitmap;
}

}  // namespace xq::platform
