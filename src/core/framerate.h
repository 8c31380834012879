#pragma once

namespace xq {

/// For development: shows the frame rate and the texture figures in the top left corner for the rest of the
/// run.
void showFrameRate();

}  // namespace xq
