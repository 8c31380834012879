#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "game_support/room_player.h"

namespace xq::test {

enum class Input { Keys, Touch };

using PlatformAndInput = std::tuple<std::string_view, Input>;

/// For `INSTANTIATE_TEST_SUITE_P(Players, MyTest, platformsAndInputs(), platformAndInputName)`.
inline auto platformsAndInputs() {
    return testing::Combine(bothPlatforms(), testing::Values(Input::Keys, Input::Touch));
}
std::string platformAndInputName(const testing::TestParamInfo<PlatformAndInput>& info);

/// A player who has only the remote or only a finger. The app's clock stands still while the player waits
/// for the server, and a wait that fails throws.
class OnlinePlayer : public RoomPlayer {
public:
    OnlinePlayer(const GameOptions& options, Input input) : RoomPlayer(options), m_input(input) {}

    Input input() const { return m_input; }

    /// Works a button. `step` is the arrow that leads there.
    void use(std::string_view button, Key step = Key::Right);
    void move(std::string_view move);
    /// Wait for a message box with this text, and answer it.
    void agree(std::string_view text);
    void refuse(std::string_view text);

    void await(const Condition& done);
    void awaitText(std::string_view text);
    void awaitNamed(std::string_view name);

private:
    Input m_input;
};

}  // namespace xq::test
