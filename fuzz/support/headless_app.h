#pragma once

#include <chrono>
#include <functional>

#include "base/app_run.h"
#include "core/runtime.h"
#include "platform/engine.h"
#include "support/temp_folder.h"

namespace xq::fuzz {

/// A run of the app on the real engine, with an empty data folder and with `Outside` for its peers. An
/// exception that leaves the app is a fault: the player would be looking at the error screen.
class HeadlessApp {
public:
    /// Without `load` there are no screens, and no pictures either: reading them would take most of the time.
    explicit HeadlessApp(std::string_view platform = kPlatformAndroid, const Runtime::LoadEntry& load = {});
    ~HeadlessApp();

    platform::Engine& engine() { return m_engine; }
    const std::filesystem::path& dataDir() const { return m_folder.path(); }

    /// Runs app code, and then whatever has been delivered.
    void enter(const std::function<void()>& code);

    /// The same for a member of the run's one `Part`, which is made on first use.
    template <class Part, class Member, class... Arguments>
    void call(Member Part::*member, Arguments&&... arguments) {
        enter([&] { (AppRun::local<Part>().*member)(std::forward<Arguments>(arguments)...); });
    }

    void advance(std::chrono::milliseconds time);

private:
    void requireNoError();

    test::TempFolder m_folder;
    Runtime m_runtime;
    platform::Engine m_engine;
};

}  // namespace xq::fuzz
