#pragma once

#include "platform/paint/bitmap.h"

namespace xq::platform {

/// Puts `sprite`, with its corner at `corner`, over the part of `frame` inside `area`. All are in whole
/// pixels. Nearly all of a frame is painted so, and cairo's routine for it uses only the narrow vectors.
void blit(Bitmap& frame, const Bitmap& sprite, Point corner, const Rect& area, bool solid);

}  // namespace xq::platform
