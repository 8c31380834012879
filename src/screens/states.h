#pragma once

#include "core/state_machine.h"

namespace xq {

/// The ids of the screens. The last three have none: what they name are dialogs.
enum class States : int { Setup = 1, Hall, Room, Console, Online, UserDisplay, Help, FeedBack };

}  // namespace xq
