#pragma once

namespace xq::wire {

/// Sets up a connected TCP socket for packets: they leave at once, and a dead link ends the connection
/// within 30 s.
void tuneLink(int descriptor);

}  // namespace xq::wire
