#include "board/engine_channel.h"

#include <string>
#include <utility>

#include "base/app_run.h"
#include "base/game_config.h"
#include "base/log.h"
#include "base/search_answer.h"
#include "core/host_call.h"

namespace xq {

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
    log::debug("from the opponent: {}", *line);

    // Counted as the host counts them: a broken answer ends the search too.
    if (answerForm(*line) == AnswerForm::None || m_unanswered == 0) return;
    if (--m_unanswered == 0) m_onAnswer(*line);
}

}  // namespace xq
