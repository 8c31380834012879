#pragma once

namespace xq::editor {

/// The load entry of the preview: shows the sample layout, with nothing wired to it.
void load(int width, int height);

}  // namespace xq::editor
