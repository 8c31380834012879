/*
 * Feeds an engine process one search at a time and remembers enough to repeat it. `send` sorts the
 * app's lines: options and the position are stored, and "go" freezes them into a queued request.
 * The process works on the head of `m_open`; `onLine` removes it on an answer and hands over the
 * next, while `onGone` gives the same one to a new process. `giveUp` empties the queue and tells
 * the listener.
 */
#include "platform/host/opponent_link.h"

#include "base/game_config.h"
#include "base/log.h"
#include "base/search_answer.h"
#include "base/text.h"
#include "base/utf8.h"

namespace xq::platform {
namespace {

constexpr int MAX_DEATHS = 3;

}  // namespace

OpponentLink::OpponentLink(IoThread& io, Mailbox& mailbox, std::filesystem::path program, Listener listener,
                           std::chrono::milliseconds greetingPatience,
                           std::chrono::milliseconds searchPatience, std::chrono::milliseconds stopGrace)
    : m_io(io),
      m_mailbox(mailbox),
      m_outbox(mailbox),
      m_program(std::move(program)),
      m_listener(std::move(listener)),
      m_greetingPatience(greetingPatience),
      m_searchPatience(searchPatience),
      m_stopGrace(stopGrace) {}

OpponentLink::~OpponentLink() {
    end();
}

void OpponentLink::send(const std::string& line) {
    const auto words = split_string(line, ' ');
    const std::string& command = words.front();
    if (line.empty() || command == "quit") {
        end();
    } else if (command == "setoption" && words.size() > 1) {
        m_options[words[1]] = line + '\n';
    } else if (command == "position") {
        m_position = line + '\n';
    } else if (command == "go") {
        request(line);
    } else if (command == "stop") {
        stop();
    } else if (line == ENGINE_FAULT) {
        // The app says so while it takes the answer, and hears back only after that.
        m_outbox.post([this] { giveUp(Failure::NoMove, "its answer is no legal move"); });
    } else {
        child().writeLine(line);
    }
}

void OpponentLink::end() {
    // Revoked so that a fault already posted cannot give up on an opponent that is started later.
    m_outbox.revoke();
    if (m_child) m_child->writeLine(m_open.empty() ? "quit" : "stop\nquit");
    m_child.reset();
    m_open.clear();
    m_options.clear();
    m_position.clear();
    m_deaths = 0;
}

void OpponentLink::request(const std::string& goLine) {
    std::string lines;
    for (const auto& [name, option] : m_options) lines += option;
    // The stored lines end in a newline each, so they join up ahead of the "go" as one block.
    m_open.push_back({lines + m_position + goLine});
    if (m_open.size() == 1) handOverFirst();
}

void OpponentLink::stop() {
    // Only the newest request is stopped. If it is the sole one, the program hears at once; if
    // another is ahead of it, the mark waits until `handOverFirst` sends "stop" right behind its
    // "go".
    if (m_open.empty() || m_open.back().stopped) return;
    m_open.back().stopped = true;
    if (m_open.size() == 1) child().writeLine("stop");
}

void OpponentLink::handOverFirst() {
    child().writeLine(m_open.front().lines);
    if (m_open.front().stopped) child().writeLine("stop");
    // A slow program gets to play the best move that it has found so far.
    m_child->setDeadline(m_searchPatience, "stop", m_stopGrace);
}

ChildProcess& OpponentLink::child() {
    if (!m_child) {
        m_child.emplace(m_io, m_mailbox, m_program, m_greetingPatience,
                        ChildProcess::Listener{.onLine = [this](const std::string& line) { onLine(line); },
                                               .onGone = [this] { onGone(); },
                                               .onLate = [this] { onLate(); }});
        // Goes out once per process, ahead of the line that made the process necessary.
        m_child->writeLine("ucci");
    }
    return *m_child;
}

void OpponentLink::onLine(const std::string& line) {
    const AnswerForm form = answerForm(line);
    if (form != AnswerForm::None) {
        // With nothing open the answer is dropped, which keeps answers to one per request.
        if (m_open.empty()) return;
        if (form == AnswerForm::Broken)
            return giveUp(Failure::NoMove, fmt::format("it says \"{}\"", utf8::sanitize(line)));
        m_open.pop_front();
        m_deaths = 0;
        m_child->clearDeadline();
        // The next search starts before the listener hears this answer, so a "go" sent from within
        // that call queues up behind it.
        if (!m_open.empty()) handOverFirst();
    }
    m_listener.onLine(line);
}

void OpponentLink::onGone() {
    m_child.reset();
    if (m_open.empty()) return;
    // The first and second death in a row repeat the request in a new process, and the third gives
    // up. An idle death is not counted.
    if (++m_deaths < MAX_DEATHS) {
        log::warning("the computer opponent has gone; starting it again");
        return handOverFirst();
    }
    giveUp(Failure::CannotRun, "it cannot be started");
}

void OpponentLink::onLate() {
    m_child.reset();
    if (!m_open.empty()) giveUp(Failure::Late, "it has not answered in time");
}

void OpponentLink::giveUp(Failure failure, std::string_view reason) {
    log::error("giving up on the computer opponent {}: {}", m_program.string(), reason);
    m_child.reset();
    m_open.clear();
    m_deaths = 0;
    // Told last, with the queue already empty, so a "go" from within the call starts afresh.
    m_listener.onUnavailable(failure);
}

}  // namespace xq::platform
