#include "platform/host/opponent_link.h"

#include "base/log.h"
#include "base/text.h"

namespace xq::platform {
namespace {

constexpr int MAX_DEATHS = 3;

/// As loose as the board's own test, so that both count the same lines.
bool isAnswer(const std::string& line) {
    return line.find("bestmove") != std::string::npos;
}

}  // namespace

OpponentLink::OpponentLink(IoThread& io, Mailbox& mailbox, std::filesystem::path program, Listener listener,
                           std::chrono::milliseconds greetingPatience)
    : m_io(io),
      m_mailbox(mailbox),
      m_program(std::move(program)),
      m_listener(std::move(listener)),
      m_greetingPatience(greetingPatience) {}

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
    } else {
        child().writeLine(line);
    }
}

void OpponentLink::end() {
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
    m_open.push_back({lines + m_position + goLine});
    if (m_open.size() == 1) handOverFirst();
}

void OpponentLink::stop() {
    if (m_open.empty() || m_open.back().stopped) return;
    m_open.back().stopped = true;
    if (m_open.size() == 1) child().writeLine("stop");
}

void OpponentLink::handOverFirst() {
    child().writeLine(m_open.front().lines);
    if (m_open.front().stopped) child().writeLine("stop");
}

ChildProcess& OpponentLink::child() {
    if (!m_child) {
        m_child.emplace(m_io, m_mailbox, m_program, m_greetingPatience,
                        ChildProcess::Listener{.onLine = [this](const std::string& line) { onLine(line); },
                                               .onGone = [this] { onGone(); }});
        m_child->writeLine("ucci");
    }
    return *m_child;
}

void OpponentLink::onLine(const std::string& line) {
    if (isAnswer(line)) {
        if (m_open.empty()) return;
        m_open.pop_front();
        m_deaths = 0;
        if (!m_open.empty()) handOverFirst();
    }
    m_listener.onLine(line);
}

void OpponentLink::onGone() {
    m_child.reset();
    if (m_open.empty()) return;
    if (++m_deaths < MAX_DEATHS) {
        log::warning("the computer opponent has gone; starting it again");
        return handOverFirst();
    }
    log::error("giving up on the computer opponent {}", m_program.string());
    m_open.clear();
    m_deaths = 0;
    m_listener.onUnavailable();
}

}  // namespace xq::platform
