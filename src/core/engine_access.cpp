#include "core/engine_access.h"

#include "base/app_run.h"

namespace xq {
namespace {

// Kept in the run, so that what is destroyed with the run, outside every entry, still finds its engine.
struct EngineOfRun {
    platform::Engine& engine = platform::Engine::current();
};

}  // namespace

platform::Engine& engine() {
    return AppRun::local<EngineOfRun>().engine;
}

}  // namespace xq
