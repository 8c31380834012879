#include "board/computer_link.h"

#include <algorithm>
#include <array>

#include "base/log.h"
#include "base/search_answer.h"
#include "board/engine_channel.h"
#include "core/native_event.h"
#include "core/system.h"
#include "rules/notation.h"
#include "ui/progress_dialog.h"

namespace xq {
namespace {

struct Strength {
    std::string_view randomness;
    int nodes;
};

constexpr std::array<Strength, AI_MAX_LEVEL + 1> LEVELS{{
    {"medium", 216},
    {"medium", 1'296},
    {"medium", 7'776},
    {"small", 46'656},
    {"small", 279'936},
    {"small", 1'679'616},
    {"small", 10'077'696},
}};

/// By the pieces' rules and the king's safety. Only a repeated chase is left to the game to judge.
bool isLegal(Postion position, PackedMove mv) {
    return position.legalMove(mv) && position.makeMove(mv);
}

std::optional<PackedMove> bestMoveOf(const std::vector<std::string_view>& words) {
    return words.size() > 1 && words[0] == "bestmove" ? fromIccs(words[1]) : std::nullopt;
}

}  // namespace

ComputerLink::ComputerLink(const BoardGame& game, MoveFlow& flow, BoardRoom& room)
    : m_game(game), m_flow(flow), m_room(room), m_channel(&EngineChannel::getInstance()) {}

ComputerLink::~ComputerLink() {
    stopThink();
}

void ComputerLink::setLevel(int level) {
    m_level = std::clamp(level, 0, AI_MAX_LEVEL);
}

void ComputerLink::response() {
    if (isThinking() || m_aithink_anim.isRunning() || !m_game.isRunning()) {
        return log::debug("board: the computer is not asked for a move now");
    }
    m_engine = ENGINE_MOVE;
    runEngine();
}

void ComputerLink::runEngine() {
    const Strength& strength = LEVELS[m_level];
    m_channel->send(fmt::format("setoption randomness {}", strength.randomness));
    m_channel->send(fmt::format("position fen {}{}{}", Postion::STANDARD_FEN,
                                m_game.hasMoves() ? " moves" : "", m_game.position().toMoves()));
    m_channel->search(fmt::format("go nodes {}", strength.nodes), {this, &ComputerLink::onSearchEnd});
    m_engine_time = System::getClock();
}

void ComputerLink::stopThink() {
    m_aithink_anim.stop();
    if (!isThinking()) return;
    m_engine = ENGINE_STOP;
    if (m_channel) m_channel->send("stop");
}

void ComputerLink::onSearchEnd(std::optional<std::string_view> line) {
    const bool wanted = isThinking();
    m_engine = ENGINE_IDLE;
    if (!wanted) return;
    // Without a line the host has told the player of a failed opponent, and the player has closed the
    // notice. Asking again here would bring the notice straight back, and leave the player no way to the
    // room's buttons: the next program is asked when the player next moves or takes back.
    if (line) onReceive(*line);
}

void ComputerLink::onReceive(std::string_view line) {
    ProgressDialog::stop();
    const std::vector<std::string_view> words = answerWords(line);
    const std::optional<PackedMove> mv = bestMoveOf(words);
    // Mate and stalemate end the game before the computer is asked, so "nobestmove" is a fault too.
    if (answerForm(line) != AnswerForm::Answer || !mv || !isLegal(m_game.position(), *mv)) {
        // Not the player's win: the host tells of a broken opponent, starts it afresh, and then fails this
        // search, for which we keep waiting.
        log::warning("the opponent's answer is no legal move: {}", line);
        m_engine = ENGINE_MOVE;
        m_channel->send(ENGINE_FAULT);
    } else if (words.back() == "resign") {
        m_room.console_gameover(flagOf(m_game.model()), ENDTYPE_SURRENDER);
    } else {
        playAfterThinking(*mv);
    }
}

void ComputerLink::playAfterThinking(PackedMove mv) {
    const Seconds wait = m_engine_time + Seconds(CONSOLE_LEAST_THINK_TIME) - System::getClock();
    if (wait > 0s) {
        m_aithink_anim.once(wait, {this, [this, mv] { aiMove(mv); }});
    } else {
        aiMove(mv);
    }
}

void ComputerLink::aiMove(PackedMove mv) {
    if (!m_flow.play(mv)) NativeEvent::eventCall(BoardMessages::AIUNLEGALMOVE);
}

}  // namespace xq
