#pragma once

#include <string_view>

#include "core/res.h"

namespace xq {

/// The picture that an atlas keeps under the last path component of `file`. Throws if there is none.
///
/// The atlas "sheets/hall.png" is described by "sheets/hall.json" among the assets, which is read once:
///
///     {"hall_map": {"logo.png": {"file": "sheets/hall.png", "x": 0, "y": 0, "width": 64, "height": 32},
///                   "sky.png": "sheets/sky.png"}}
Picture findInAtlas(std::string_view packFile, std::string_view file);

}  // namespace xq
