/*
 * Runs the program from its options to its exit status. The options are parsed before the runtime
 * and the engine are made, so help or a bad option ends it without a window. It returns 2 after a
 * config mistake, and 1 for an unusable data folder or an exception.
 */
#include <cstdio>
#include <exception>

#include <fmt/core.h>

#include "app/entries.h"
#include "app/options.h"
#include "base/log.h"
#include "platform/services.h"

int main(int argc, char** argv) try {
    xq::Options options;
    if (const std::optional<int> status = options.parse(argc, argv)) return *status;
    if (const auto& mistake = options.configMistake)
        xq::log::error("the config file {} is left out: {}", mistake->file.string(), mistake->what);

    xq::Runtime runtime(xq::mainEntry(options.api, options.configMistake), xq::errorEntry());
    xq::platform::Engine engine(options.engine);
    engine.start(runtime);
    engine.run();
    // The log and the window have said why.
    if (options.configMistake) return 2;
    return engine.services().dataFolder().problem() ? 1 : 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", xq::PROGRAM, error.what());
    return 1;
}
