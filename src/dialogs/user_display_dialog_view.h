#pragma once

#include "ui/layout.h"

namespace xq {

/// The profile: what can be edited and the standing on the left, the avatar on the right, the built-in ones
/// below.
Layout userdisplay_dialog_view();

}  // namespace xq
