/*
 * Wraps a cairo image surface as rows of 32-bit words, and builds every operation that looks at or
 * changes pixels on `row`. Size, stride and format are read back from the surface, so nothing
 * beside it can go stale. A bitmap owns its surface, but not the memory under one that was built
 * over given pixels. Views from `part` are of that kind, and the bitmap they came from must
 * outlive them.
 */
#include "platform/paint/bitmap.h"

#include <cmath>
#include <memory>
#include <new>
#include <ranges>

#include <cairo.h>
#include <sys/mman.h>
#include <unistd.h>

namespace xq::platform {
namespace {

cairo_format_t formatOf(bool opaque) {
    return opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
}

/// A large picture's pages cost half as much when they are asked for together as when each is first touched.
void claimPages(void* pixels, std::size_t bytes) {
    // 256 KiB, which a picture of 256 by 256 pixels just reaches.
    constexpr std::size_t kWorthACall = 256 << 10;
    if (bytes < kWorthACall) return;
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // `std::align` moves `pixels` up to a page boundary and takes the skipped bytes off `bytes`,
    // or yields null when no whole page is left. With pages of 4096 bytes, 300000 bytes that start
    // 16 past a boundary lose 4080, and the rest is cut to 72 pages. The result of `madvise` may
    // be ignored: if it fails, the pages come in at first touch as usual.
    if (std::align(page, page, pixels, bytes)) madvise(pixels, bytes / page * page, MADV_POPULATE_WRITE);
}

}  // namespace

Bitmap::Bitmap(int width, int height, bool opaque)
    : m_surface(cairo_image_surface_create(formatOf(opaque), std::max(width, 1), std::max(height, 1)),
                cairo_surface_destroy) {
    // cairo reports failure through an error surface and not through null, so the status is what
    // tells.
    if (cairo_surface_status(surface()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
    claimPages(cairo_image_surface_get_data(surface()), bytes());
}

Bitmap::Bitmap(void* pixels, int width, int height, int stride, bool opaque)
    : m_surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), formatOf(opaque),
                                                    width, height, stride),
                cairo_surface_destroy) {}

int Bitmap::width() const {
    return cairo_image_surface_get_width(surface());
}

int Bitmap::height() const {
    return cairo_image_surface_get_height(surface());
}

bool Bitmap::isOpaque() const {
    return cairo_image_surface_get_format(surface()) == CAIRO_FORMAT_RGB24;
}

std::span<std::uint32_t> Bitmap::row(int y) const {
    // Whoever asks may write, and cairo would go on taking a new surface for blank.
    cairo_surface_mark_dirty(surface());
    // `y` is not checked and must lie in the bitmap. The offset is computed in `ptrdiff_t`, since
    // rows times stride could overflow an int. The span ends at the width, before any padding of
    // the stride.
    unsigned char* start = cairo_image_surface_get_data(surface()) +
                           std::ptrdiff_t{y} * cairo_image_surface_get_stride(surface());
    return {reinterpret_cast<std::uint32_t*>(start), static_cast<std::size_t>(width())};
}

Color Bitmap::colorAt(int x, int y) const {
    // A point outside reads the nearest edge pixel. The colour is returned as stored, still
    // multiplied by its alpha.
    const std::uint32_t pixel = row(std::clamp(y, 0, height() - 1))[std::clamp(x, 0, width() - 1)];
    return {int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
}

Bitmap Bitmap::part(const Rect& area) const {
    const auto within = [](double value, int low, int high) {
        return static_cast<int>(std::clamp<double>(std::round(value), low, high));
    };
    // The left edge stays on a real pixel and the right edge at least one beyond it, so the view
    // is never empty. In a bitmap 100 wide, an area from 150 to 250 gives left 99 and width 1.
    const int left = within(area.x, 0, width() - 1);
    const int top = within(area.y, 0, height() - 1);
    return {&row(top)[left], within(area.right(), left + 1, width()) - left,
            within(area.bottom(), top + 1, height()) - top, cairo_image_surface_get_stride(surface()),
            isOpaque()};
}

Rect Bitmap::opaqueCore() const {
    if (isOpaque()) return rect();
    constexpr int kCornerRadius = 32;
    const auto isSolid = [](std::uint32_t pixel) { return pixel >> 24 == 0xff; };
    const auto middle = row(height() / 2);
    // Both ends are moved inwards to miss rounded corners. If the middle row is solid from pixel
    // 10 to 389, `left` is 42 and `right` is 390 - 32 = 358. If nothing in it is solid, `left`
    // ends up beyond `right`.
    const int left = int(std::ranges::find_if(middle, isSolid) - middle.begin()) + kCornerRadius;
    const int right =
        int(std::ranges::find_if(std::views::reverse(middle), isSolid).base() - middle.begin()) -
        kCornerRadius;
    const auto isSolidRow = [&](int y) {
        return y >= 0 && y < height() && std::ranges::all_of(row(y).subspan(left, right - left), isSolid);
    };
    // The order of the tests matters: `isSolidRow` takes a span of `right - left` pixels, which
    // must not be negative.
    if (left >= right || !isSolidRow(height() / 2)) return {};
    int top = height() / 2;
    int bottom = top + 1;
    while (isSolidRow(top - 1)) --top;
    while (isSolidRow(bottom)) ++bottom;
    return {double(left), double(top), double(right - left), double(bottom - top)};
}

std::optional<std::uint32_t> Bitmap::onlyPixel() const {
    const std::uint32_t first = row(0).front();
    for (int y = 0; y < height(); ++y) {
        if (std::ranges::any_of(row(y), [&](std::uint32_t pixel) { return pixel != first; }))
            return std::nullopt;
    }
    return first;
}

void Bitmap::makeOpaque() {
    // A surface cannot change its format, so another takes over the pixels and keeps their owner alive.
    static constexpr cairo_user_data_key_t kOwner{};
    Bitmap view(row(0).data(), width(), height(), cairo_image_surface_get_stride(surface()), true);
    // `row` and the stride are read before this, because `release` leaves `m_surface` null. The
    // old surface is destroyed together with the new one, so the pixels live as long as the view
    // does.
    cairo_surface_set_user_data(view.surface(), &kOwner, m_surface.release(), [](void* owner) {
        cairo_surface_destroy(static_cast<cairo_surface_t*>(owner));
    });
    *this = std::move(view);
}

void Bitmap::tint(Color color) {
    if (color == kWhite) return;
    const auto scaled = [](std::uint32_t pixel, int shift, int factor) {
        // Adding 127 rounds the division to the nearest: 200 tinted by 128 gives 25727 / 255 =
        // 100. A channel can only shrink while alpha stays, so the pixel remains validly
        // premultiplied.
        return ((pixel >> shift & 0xff) * std::clamp(factor, 0, 255) + 127) / 255 << shift;
    };
    for (int y = 0; y < height(); ++y) {
        for (std::uint32_t& p : row(y)) {
            p = (p & 0xff000000) | scaled(p, 16, color.r) | scaled(p, 8, color.g) | scaled(p, 0, color.b);
        }
    }
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
    return cairo_surface_write_to_png(surface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace xq::platform
