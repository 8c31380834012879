// A sound store file with any values in it, given as lines of "key=value", from which a game is resumed.

#include <fstream>

#include <fmt/core.h>

#include "base/text.h"
#include "board/saved_game.h"
#include "platform/store/store_format.h"
#include "rules/notation.h"
#include "support/board_stage.h"
#include "support/headless_app.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

// Lines without an equals sign are dropped, and the first sign divides, so "a=b=c" gives the key a
// and the text "b=c". If a key comes twice, the later line wins.
platform::Dictionary readSettings(std::string_view input) {
    platform::Dictionary settings;
    for (const std::string& line : split_string(input, '\n')) {
        const std::size_t equals = line.find('=');
        if (equals == line.npos) continue;
        const std::string text = line.substr(equals + 1);
        // Stored as text first, then replaced by a real number and at last by a whole one if it
        // reads as such. The order matters, because "3" parses as both and must end as an int,
        // while "0.5" stays a double.
        platform::StoreValue& value = settings[line.substr(0, equals)] = text;
        if (const auto real = parseNumber<double>(text)) value = *real;
        if (const auto whole = parseNumber<int>(text)) value = *whole;
    }
    return settings;
}

class Game : public BoardStage {
public:
    Game() : BoardStage(GAME_TYPE_COMPUTER) {}

    // A store may hold anything, so there are two good ends: a game with moves in it, which stays
    // saved, or a new one with nothing saved. Either way the board must be running and not at
    // mate.
    void resume(bool& resumed) {
        board().resumegame(SIDE_RED);
        checkBoard();
        require(board().isRunning() && !Postion(board().position()).isMate(), "there is a game to play");
        resumed = board().game().hasMoves();
        require(SavedGame::exists() == resumed, "only a game that goes on stays saved");
        if (!resumed) return;

        // The engine's state and the turn must agree, or both sides would wait for each other.
        const bool isThinking = board().link().state() == ENGINE_MOVE;
        require(isThinking != board().game().isLocalTurn(), "the computer thinks when it is its turn");
        saveAgain();
        // Comes last, because it empties the history that saveAgain() compares.
        takeAllBack();
    }

private:
    // Writes the resumed game out and replays it from the store. Both the map and the model must
    // come back equal.
    void saveAgain() {
        board().console_save();
        const std::optional<BoardGame> again = SavedGame::replay().game;
        require(again && again->to_chess_map() == board().game().to_chess_map() &&
                    again->model() == board().game().model(),
                "a resumed game can be saved and resumed again");
    }

    // Undoes moves until none is left. Reaching the opening layout shows that each move in the
    // history gave back what it had captured.
    void takeAllBack() {
        while (board().game().hasMoves()) board().undoMove();
        checkBoard();
        require(board().game().to_chess_map() == red_down_game90, "the history leads back to the start");
    }
};

// Moves are stored as decimal numbers, each followed by a space. A move that is no valid notation
// throws here, so a mistyped seed shows at once.
std::string savedGame(Side side, std::initializer_list<std::string_view> moves) {
    std::string text =
        fmt::format("console_oldgame=1\nconsole_level=3\nconsole_mode={}\nconsole_mvlist=", toInt(side));
    for (const std::string_view iccs : moves) text += fmt::format("{} ", toInt(fromIccs(iccs).value()));
    return text;
}

}  // namespace

bool run(std::string_view input) {
    HeadlessApp app;
    // The stream is a temporary, so the file is closed and complete before the game is resumed
    // from it.
    std::ofstream(app.dataDir() / "chinesechess_cache_data.store")
        << platform::formatDictionary(readSettings(input));
    bool resumed = false;
    app.call(&Game::resume, resumed);
    return resumed;
}

// One game for each side. The second also carries sound settings, so real numbers get into the
// store besides whole ones.
std::vector<std::string> seeds() {
    return {savedGame(SIDE_RED, {"h2e2", "a9a8", "e2e6", "a8a7", "b2b4", "a7a8"}),
            savedGame(SIDE_BLACK, {"h2h9", "i9h9", "b2b9", "a9b9"}) +
                "\nsoundvolume=0.5\nmusicvolume=1.0\nsoundtoggle=1\nmusictoggle=0"};
}

}  // namespace xq::fuzz
