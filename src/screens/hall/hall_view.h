#pragma once

#include "ui/layout.h"

namespace xq {

/// The player at the top left, the title below, and the menu down the right side.
Layout hall_view();

}  // namespace xq
