#pragma once

#include "ui/layout.h"

namespace xq {

/// The seats on the left, the board in the middle, the menu on the right, and the two hidden player cards.
Layout room_view();

}  // namespace xq
