/*
 * Carries out each action with keys or with touch, as chosen at construction, and turns a failed
 * wait into an exception, so that no later step acts on the wrong screen.
 */
#include "game_support/online_player.h"

#include <stdexcept>

#include <fmt/core.h>

namespace xq::test {

std::string platformAndInputName(const testing::TestParamInfo<PlatformAndInput>& info) {
    const auto [platform, input] = info.param;
    return fmt::format("{}_{}", platform, input == Input::Keys ? "keys" : "touch");
}

// `step` matters to keys alone. A tap needs a tick after it, so that the app can act on it.
void OnlinePlayer::use(std::string_view button, Key step) {
    if (m_input == Input::Keys) return choose(button, step);
    tapNamed(button);
    tick();
}

void OnlinePlayer::move(std::string_view move) {
    m_input == Input::Keys ? moveByKeys(move) : moveByTaps(move);
}

void OnlinePlayer::agree(std::string_view text) {
    awaitText(text);
    // The agreeing button has one of two names, depending on the box. Looking before the text is
    // up would find neither and settle on the second.
    use(findNamed("chioce_ok_btn") ? "chioce_ok_btn" : "chioce_sure_btn");
}

void OnlinePlayer::refuse(std::string_view text) {
    awaitText(text);
    use("chioce_cancel_btn");
}

void OnlinePlayer::await(const Condition& done) {
    if (const testing::AssertionResult result = waitForIo(done); !result)
        throw std::runtime_error(result.message());
}

void OnlinePlayer::awaitText(std::string_view text) {
    await([&] { return showsText(text); });
}

void OnlinePlayer::awaitNamed(std::string_view name) {
    await([&] { return findNamed(name).has_value(); });
}

}  // namespace xq::test
