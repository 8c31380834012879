#pragma once

#include "ui/layout.h"

namespace xq {

/// What the preview shows. Put a layout here while working on it.
Layout tmp();

}  // namespace xq
