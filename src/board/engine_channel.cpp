#include "board/engine_channel.h"

#include <string>
#include <utility>

#include "base/app_run.h"
#include "base/game_config.h"
#include "base/log.h"
#include "base/search_answer.h"
#include "base/utf8.h"
#include "core/host_call.h"

namespace xq {
namespace {

/// Enough to follow a search; an opponent that floods would fill the disk.
constexpr int LOGGED_LINES = 100;

}  // namespace

EngineChannel& EngineChannel::getInstance() {
    return AppRun::local<EngineChannel>();
}

EngineChannel::EngineChannel() {
    m_calls.on();
}

void EngineChannel::send(std::string_view line) {
    log::debug("to the opponent: {}", line);
    HostCall(GUI_ENGINE).call(line);
}

void EngineChannel::search(std::string_view goLine, Listener onAnswer) {
    ++m_unanswered;
    m_heard = 0;
    m_onAnswer = std::move(onAnswer);
    send(goLine);
}

void EngineChannel::onCall(const CallMessage& message) {
    if (message.name != ENGINE_GUI) return;
    const HostCall call(ENGINE_GUI);
    if (call.failed()) {
        // The host has given up on every open search.
        m_unanswered = 0;
        return m_onAnswer(std::nullopt);
    }

    const std::optional<std::string> line = call.answer();
    if (!line) return log::warning("the opponent's message holds no line");

    // Counted as the host counts them: a broken answer ends the search too.
    const bool ends = answerForm(*line) != AnswerForm::None && m_unanswered > 0;
    if (ends || m_heard < LOGGED_LINES) {
        log::debug("from the opponent: {}", utf8::escape(*line));
    } else if (m_heard == LOGGED_LINES) {
        log::debug("from the opponent: more lines than are logged for one search");
    }
    if (!ends && m_heard <= LOGGED_LINES) ++m_heard;
    if (ends && --m_unanswered == 0) m_onAnswer(*line);
}

}  // namespace xq
