#include <exception>
#include <filesystem>

#include "base/command_line.h"
#include "base/log.h"
#include "base/paths.h"
#include "core/runtime.h"
#include "platform/engine.h"
#include "preview/editor.h"

namespace {

using namespace xq;

bool preview(const std::filesystem::path& png) {
    // A layout that cannot be built has been logged by the time the error entry runs.
    Runtime runtime(editor::load, [](int, int) { platform::Engine::current().exit(); });
    // A data folder of its own, so that it can run beside the game.
    platform::Engine engine(
        {.headless = !png.empty(), .title = "xiangqi-preview", .dataDir = defaultDataFolder() / "preview"});
    engine.start(runtime);

    bool saved = true;
    if (png.empty()) {
        engine.run();
    } else {
        saved = engine.saveFrame(png);
        engine.shutdown();
    }
    if (!saved) log::error("cannot write {}", png.string());
    return saved && engine.errorCount() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path png;
    CommandLine commandLine("xiangqi-preview", "Shows the layout of src/preview/tmp.cpp.");
    commandLine.path("--png", png, "Write the picture to this file in place of opening a window");
    if (const auto status = commandLine.parse(argc, argv)) return *status;

    try {
        return preview(png) ? 0 : 1;
    } catch (const std::exception& error) {
        log::error("{}", error.what());
        return 1;
    }
}
