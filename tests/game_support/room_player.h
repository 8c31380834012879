#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "game_support/test_game.h"
#include "screens/room/room.h"

namespace xq::test {

/// A game with a player who knows the way around the room. Moves and points are written as in ICCS, "h2e2"
/// and "h2", whichever side is at the bottom.
class RoomPlayer : public TestGame {
public:
    using TestGame::TestGame;

    /// What `question` says of the room that is in front. Throws if none is.
    template <class Question>
    auto ask(Question question) {
        return run([&] { return question(frontRoom()); });
    }

    bool isPlaying();
    /// The moves since the board was set up.
    std::vector<std::string> history();
    /// The piece that is drawn on a point.
    PieceId shownOn(std::string_view point);
    Point screenPos(std::string_view point);

    /// Whether a button is in sight and not greyed.
    bool offers(std::string_view button);
    /// The text or picture file of a drawing; empty while it is out of sight.
    std::string content(std::string_view name);

    /// Brings the focus to the board's cursor and the cursor to a point, with the arrows.
    void steerTo(std::string_view point);
    void moveByKeys(std::string_view move);
    void moveByTaps(std::string_view move);
    /// Leaves the board by its right edge, walks to a control and presses OK.
    void chooseInRoom(std::string_view name) { choose(name, Key::Right); }

    /// Waits until the computer has played the answer to the player's move, or the game is over.
    void awaitComputer();

private:
    static const Room& frontRoom();
};

}  // namespace xq::test
