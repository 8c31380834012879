/*
 * Starts the whole game for a test and plays it by keys. The steps build on one another: a room
 * with the computer is reached through the choice of levels, and that through the hall. To pick a
 * control, a step presses one key until the pointer stands on the named picture, then presses OK
 * and ticks once. Failed waits and walks pass through `require`, which turns an assertion result
 * into an exception that names the step.
 */
#include "game_support/test_game.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "app/entries.h"
#include "core/game_cache_data.h"
#include "online/hall/hall_socket.h"
#include "online/user_info.h"
#include "screens/hall/hall.h"

namespace xq::test {
namespace {

/// A port that only the system's own services may take, and that none does.
constexpr std::string_view NOBODY = "http://127.0.0.1:1";
/// More than any ring of controls has.
constexpr int MOST_STEPS = 30;

AppOptions appOptions(const GameOptions& options) {
    // Without an `apiHost` the game is pointed at NOBODY, so its login fails, and `reachHall`
    // counts on the message that follows.
    return {
        .platform = options.platform,
        .load = mainEntry({.apiHost = options.apiHost.value_or(std::string(NOBODY))}, options.configMistake),
        .errorLoad = errorEntry(),
        .dataDir = options.dataDir,
        .picturesDir = options.picturesDir,
        .enginePath = options.enginePath,
        .settleTime = options.settleTime};
}

void require(const testing::AssertionResult& result, std::string_view step) {
    if (!result) throw std::runtime_error(fmt::format("{}: {}", step, result.message()));
}

bool mayGoOnline() {
    const UserInfo& user = UserInfo::getInstance();
    return user.getCheckVersion() && HallSocket::isConnected() && user.getMatchTime();
}

}  // namespace

std::string platformName(const testing::TestParamInfo<std::string_view>& info) {
    return std::string(info.param);
}

TestGame::TestGame(const GameOptions& options)
    : TestApp(appOptions(options)), m_hasServer(options.apiHost.has_value()) {}

void TestGame::reachHall() {
    require(advanceUntil([&] { return isOn<Hall>(); }), "the hall");
    tick();
    if (m_hasServer) {
        // The login alone is not enough: the busy box must be gone too before the hall counts as
        // at rest.
        require(waitForIo([&] { return run(mayGoOnline) && !isBusy(); }), "the login");
    } else {
        confirm("登录失败，请检查网络");
    }
}

void TestGame::reachLevels() {
    reachHall();
    choose("hall_console_btn");
}

void TestGame::reachComputerGame(int level) {
    reachLevels();
    choose(fmt::format("console_level_{}", level));
}

void TestGame::unlockLevels(int level) {
    run([&] { GameCacheData::getInstance().saveInt(GameCacheData::CONSOLE_MAX_LEVEL, level); });
}

testing::AssertionResult TestGame::pointsAt(std::string_view name) {
    const std::optional<Seen> control = findNamed(name);
    if (!control) return testing::AssertionFailure() << name << " is not in sight";
    const std::optional<Point> pointer = focus();
    // The pointer is compared with the middle of the control's top edge, within 1 on both axes.
    // For a control at x 100, y 40 and 60 wide, that is (130, 40): a pointer at (131, 39) passes,
    // one at (130, 42) does not.
    if (pointer && std::abs(pointer->x - control->rect.center().x) <= 1 &&
        std::abs(pointer->y - control->rect.y) <= 1) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << name << " is " << testing::PrintToString(control->rect)
                                       << " and the pointer at " << testing::PrintToString(pointer);
}

void TestGame::walkTo(std::string_view name, Key step) {
    // The check comes before the press, so a pointer that is already there costs no key. After 30
    // presses the walk gives up, and the check below throws with both positions.
    for (int steps = 0; steps < MOST_STEPS && !pointsAt(name); ++steps) press(step);
    require(pointsAt(name), "walking");
}

void TestGame::choose(std::string_view name, Key step) {
    walkTo(name, step);
    press(Key::Ok);
    tick();
}

void TestGame::confirm(std::string_view text) {
    require(waitForText(text), text);
    choose(findNamed("chioce_ok_btn") ? "chioce_ok_btn" : "chioce_sure_btn", Key::Right);
}

void TestGame::decline(std::string_view text) {
    require(waitForText(text), text);
    choose("chioce_cancel_btn", Key::Right);
}

bool TestGame::isBusy() {
    return findNamed("progress_loading_img").has_value();
}

}  // namespace xq::test
