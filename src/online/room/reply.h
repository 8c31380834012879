#pragma once

namespace xq {

/// A player's answer to what the other proposes. One that came from a server may be any number.
enum class Reply : int { Agree = 1, Refuse = 2 };

}  // namespace xq
