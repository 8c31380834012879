#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/command_line.h"
#include "core/state_machine.h"
#include "support/test_app.h"

namespace xq::test {

struct GameOptions {
    std::string_view platform = kPlatformAndroid;
    /// Without one, the game finds nobody listening.
    std::optional<std::string> apiHost = {};
    /// As in `AppOptions`.
    std::filesystem::path dataDir = {};
    std::filesystem::path picturesDir = {};
    std::filesystem::path enginePath = programFolder() / "xiangqi-engine";
    std::optional<CommandLine::ConfigMistake> configMistake = {};
    std::chrono::milliseconds settleTime{0};
};

/// For `INSTANTIATE_TEST_SUITE_P(Platforms, MyTest, bothPlatforms(), platformName)`.
inline auto bothPlatforms() {
    return testing::Values(kPlatformAndroid, kPlatformWin32);
}
std::string platformName(const testing::TestParamInfo<std::string_view>& info);

/// The whole game as `main` starts it, headless. The steps throw when they cannot be taken, which ends the
/// test with what was in sight.
///
///     TestGame game({.apiHost = server.apiHost()});
///     game.reachHall();
///     game.choose("hall_online_btn");
class TestGame : public TestApp {
public:
    explicit TestGame(const GameOptions& options = {});

    /// Whether that screen is in front and takes keys.
    template <class Screen>
    bool isOn() {
        return run([] {
            const auto* top = dynamic_cast<const Screen*>(StateMachine::getInstance().getTop());
            return top && top->getState() == StateStates::Resumed;
        });
    }

    /// Waits until the hall, just started or come back to, is at rest. With a server that is when the player
    /// is logged in and may go online; without one the message about the failed login is closed with OK.
    void reachHall();
    /// From the start to the choice of levels.
    void reachLevels();
    /// From the start into a room with the computer, at a level that is open.
    void reachComputerGame(int level = 0);
    /// Opens the levels up to this one, as wins would.
    void unlockLevels(int level);

    /// Whether the pointer stands on the picture or text of that name.
    testing::AssertionResult pointsAt(std::string_view name);
    /// Presses `step` until the pointer stands there.
    void walkTo(std::string_view name, Key step = Key::Down);
    /// Walks there, presses OK and lets a screen that this pushes load.
    void choose(std::string_view name, Key step = Key::Down);

    /// Waits for a message box with this text, and answers by keys: OK, confirm or agree.
    void confirm(std::string_view text);
    /// The same with cancel or refuse.
    void decline(std::string_view text);

    /// Whether the busy box shows.
    bool isBusy();

private:
    bool m_hasServer;
};

}  // namespace xq::test
