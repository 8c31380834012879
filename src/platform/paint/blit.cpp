/*
 * Lays a sprite over a frame without scaling. `blit` cuts the area down to what sprite and frame
 * share, then copies each row when the caller vouches that it is solid, or else has `blendRow` mix
 * it, eight pixels at a time and the remainder singly. Both bitmaps must hold premultiplied
 * pixels.
 */
#include "platform/paint/blit.h"

#include <cstring>

#include <cairo.h>

namespace xq::platform {
namespace {

using Pixels = std::uint32_t __attribute__((vector_size(32)));
using Halves = std::uint16_t __attribute__((vector_size(32)));
constexpr int kLanes = sizeof(Pixels) / sizeof(std::uint32_t);

/// Works on two channels of each pixel at a time, and rounds as cairo does.
[[gnu::always_inline]] inline void blend(std::uint32_t* to, const std::uint32_t* from, int count) {
    Pixels over{};
    Pixels under{};
    std::memcpy(&over, from, count * sizeof *from);
    std::memcpy(&under, to, count * sizeof *to);
    const Pixels rest = ~over >> 24;
    const auto share = Halves(rest | rest << 16);
    // Blue and red are the low bytes of the 16-bit halves, green and alpha the high ones. The
    // largest product, 255 * 255 + 128 = 65153, still fits. Adding the value's own high byte
    // before the shift divides by 255: 200 under an alpha of 128 gives 200 * 127 + 128 = 25528,
    // then (25528 + 99) >> 8 = 100.
    const Halves even = (Halves(under) & 0xff) * share + 0x80;
    const Halves odd = (Halves(under) >> 8) * share + 0x80;
    // No channel carries into the next, as long as no colour in `from` exceeds its alpha.
    over += Pixels((even + (even >> 8)) >> 8 | ((odd + (odd >> 8)) & 0xff00));
    std::memcpy(to, &over, count * sizeof *to);
}

#ifdef __x86_64__
// The variant is chosen when the program is loaded. `blend` has to be inlined to be compiled for
// each of them.
[[gnu::target_clones("avx2", "default")]]
#endif
void blendRow(std::uint32_t* to, const std::uint32_t* from, int count) {
    int done = 0;
    for (; done + kLanes <= count; done += kLanes) blend(to + done, from + done, kLanes);
    for (; done < count; ++done) blend(to + done, from + done, 1);
}

int pixelsPerRow(const Bitmap& bitmap) {
    return cairo_image_surface_get_stride(bitmap.surface()) / 4;
}

}  // namespace

void blit(Bitmap& frame, const Bitmap& sprite, Point corner, const Rect& area, bool solid) {
    const Rect covered{corner.x, corner.y, sprite.rect().width, sprite.rect().height};
    const Rect part = area.intersected(covered).intersected(frame.rect());
    if (part.isEmpty()) return;
    std::uint32_t* const to = &frame.row(int(part.y))[int(part.x)];
    // A sprite whose corner is at x = -5 is read from its column 5 on.
    const std::uint32_t* const from = &sprite.row(int(part.y - corner.y))[int(part.x - corner.x)];
    const std::ptrdiff_t toStep = pixelsPerRow(frame);
    const std::ptrdiff_t fromStep = pixelsPerRow(sprite);
    const int width = int(part.width);
    for (int y = 0; y < int(part.height); ++y) {
        if (solid) {
            std::copy_n(from + y * fromStep, width, to + y * toStep);
        } else {
            blendRow(to + y * toStep, from + y * fromStep, width);
        }
    }
}

}  // namespace xq::platform
