/*
 * Runs `NativeEvent::initGame` first, then makes a `Scene` of the layout from `tmp`.
 */
#include "preview/editor.h"

#include "base/app_run.h"
#include "core/native_event.h"
#include "preview/tmp.h"
#include "ui/scene.h"

namespace xq::editor {

void load(int /*width*/, int /*height*/) {
    NativeEvent::initGame();
    AppRun::emplace<Scene>(tmp());
}

}  // namespace xq::editor
