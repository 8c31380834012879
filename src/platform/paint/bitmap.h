#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "base/constants.h"
#include "base/geometry.h"

using cairo_surface_t = struct _cairo_surface;

namespace xq::platform {

/// Pixels in memory, as premultiplied ARGB words. It is never smaller than one pixel.
class Bitmap {
public:
    /// Starts transparent, or black when it is opaque.
    Bitmap(int width, int height, bool opaque);
    /// Over pixels that stay their owner's. `stride` is in bytes.
    Bitmap(void* pixels, int width, int height, int stride, bool opaque);

    int width() const;
    int height() const;
    Rect rect() const { return {0, 0, double(width()), double(height())}; }
    std::size_t bytes() const { return std::size_t{4} * width() * height(); }
    bool isOpaque() const;

    std::span<std::uint32_t> row(int y) const;
    Color colorAt(int x, int y) const;
    /// A view of the part that `area` covers, or of the nearest pixel when that is none.
    Bitmap part(const Rect& area) const;
    /// A large rectangle around its middle in which every pixel is opaque; it may be empty.
    Rect opaqueCore() const;
    /// The pixel that it consists of, if it is all one.
    std::optional<std::uint32_t> onlyPixel() const;

    /// From now on the alpha of its pixels is not read.
    void makeOpaque();
    void tint(Color color);
    bool savePng(const std::filesystem::path& file) const;

    cairo_surface_t* surface() const { return m_surface.get(); }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> m_surface;
};

/// The size that a PNG or JPEG file states, without decoding it. Absent also when it is absurdly large.
std::optional<Size> readPictureSize(const std::filesystem::path& file);

/// Decodes a file whose size `readPictureSize` can tell, and sets a photograph upright. Safe on any thread.
std::optional<Bitmap> decodePicture(const std::filesystem::path& file, PixelFormat format = kRGBA8888);

}  // namespace xq::platform
