// Lines from the computer opponent into the board, while the player moves, takes back and starts again.

#include "rules/notation.h"
#include "support/board_stage.h"
#include "support/headless_app.h"
#include "support/moves.h"
#include "support/outside.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

// The kind is taken modulo ACTIONS, so that entry must stay last. A new action changes what
// existing scripts mean.
enum Action {
    SAY,       ///< the line
    SAY_MOVE,  ///< a choice among the moves, and the rest of the line
    DIE,
    PLAY,  ///< a choice among the moves
    UNDO,
    NEW_GAME,  ///< the player's side, the level
    WAIT,      ///< tenths of a second, up to three seconds
    ACTIONS
};

class Game : public BoardStage {
public:
    Game() : BoardStage(GAME_TYPE_COMPUTER) { board().newgame(SIDE_RED); }

    void perform(const Step& step) {
        const Outside::Opponent& opponent = Outside::get().opponent;
        // The choice wraps around the list: "a" is 97, and among the 44 moves of the opening
        // position it picks index 9. There is no move when the side to move has none.
        const std::optional<PackedMove> mv = pickMove(board().position(), step.byte(0));
        switch (step.kind % ACTIONS) {
            case SAY: return say(std::string(step.data));
            case SAY_MOVE: return say("bestmove " + (mv ? toIccs(*mv) : "").append(step.from(1)));
            // Calling an empty function would throw, and no opponent may be running.
            case DIE: return opponent.die ? opponent.die() : void();
            case PLAY: return mv ? play(*mv) : void();
            case UNDO: return board().consoleUndoMove();
            case NEW_GAME: return startAgain(step.byte(0) % 2 == 0 ? SIDE_RED : SIDE_BLACK, step.byte(1));
        }
    }

    // Replays the whole game from the opening position, so one illegal move anywhere in it is
    // found. The flag is only ever set, so a computer move still counts after it has been taken
    // back.
    void check(bool& computerHasMoved) {
        checkBoard();
        Postion replayed(Postion::STANDARD_FEN);
        for (const PackedMove mv : board().position().moves()) {
            computerHasMoved |= replayed.sdPlayer() != board().game().model();
            require(replayed.legalMove(mv) && replayed.makeMove(mv), "only legal moves are played");
        }
    }

private:
    static void say(const std::string& line) {
        if (Outside::get().opponent.say) Outside::get().opponent.say(line);
    }

    void play(PackedMove mv) {
        // The move was picked for whichever side is to move, so without this test the player could
        // move for the computer.
        if (!board().isRunning() || !board().game().isLocalTurn()) return;
        // Raised only around the player's own move, so playMoveSound can tell it from a move that
        // a line from the opponent brings.
        m_playersMove = true;
        const bool made = board().severMove(mv2ChessMove(mv, NOCHESS));
        m_playersMove = false;
        if (made) board().response();
    }

    void startAgain(Side side, int level) {
        board().setLevel(level);
        board().newgame(side);
        // Red moves first, so when the player has Black the computer must be asked at once.
        if (side == SIDE_BLACK) board().response();
    }

    void playMoveSound(MoveOutcome, bool isDown) override {
        require(isDown == m_playersMove, "the computer never moves for the player");
    }

    bool m_playersMove = false;
};

}  // namespace

bool run(std::string_view input) {
    HeadlessApp app;
    bool computerHasMoved = false;
    for (const Step& step : readSteps(input)) {
        // A byte of 21 gives 2.1 seconds, 30 gives the full three, and 31 wraps to none. perform
        // has no case for this kind and then does nothing.
        if (step.kind % ACTIONS == WAIT) app.advance(step.byte(0) % 31 * 100ms);
        // These are two entries because the first delivers all that is waiting before it returns,
        // so the check sees the board after the opponent's line has arrived.
        app.call(&Game::perform, step);
        app.call(&Game::check, computerHasMoved);
    }
    // A seed passes only if the computer has made a move in it.
    return computerHasMoved;
}

// The shared opening has the player move, the opponent answer with its horse, and 2.1 seconds go
// by.
std::vector<std::string> seeds() {
    const std::string think = step(WAIT, bytes({21}));
    const std::string opening = step(PLAY, "a") + step(SAY, "ucciok") + step(SAY, "info depth 1") +
                                step(SAY, "bestmove h9g7 ponder h0g2") + think;
    return {
        opening + step(PLAY, "b") + step(UNDO) + step(PLAY, "c") + step(SAY_MOVE, "d") + step(SAY_MOVE, "e") +
            think,
        opening + step(PLAY, "b") + step(SAY, "nobestmove") + step(UNDO) + step(PLAY, "b") +
            step(SAY_MOVE, "c resign"),
        step(NEW_GAME, bytes({1, 6})) + step(DIE) + think + step(SAY, "bestmove h2h9") + step(PLAY, "a") +
            step(DIE) + step(DIE) + step(DIE),
        // A new game while the last one is saved, on the other side.
        opening + step(NEW_GAME, bytes({1, 2})) + step(SAY_MOVE, "a") + think + step(PLAY, "b") +
            step(SAY_MOVE, "c") + think,
    };
}

}  // namespace xq::fuzz
