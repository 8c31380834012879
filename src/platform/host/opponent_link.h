#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/host/child_process.h"

namespace xq::platform {

/// The computer opponent: a UCCI program that is started on first need and again when it dies.
///
/// Every "go" gets exactly one "bestmove" or "nobestmove" line, in order, whether it was stopped or not.
/// To that end the program is given one request at a time, each with the options and the position that
/// held at its "go", so that a new process can take it over. Open requests go unanswered only after
/// `onUnavailable` and `end`.
///
/// A program that answers out of form, too late, or with a move that the app refuses (`ENGINE_FAULT`)
/// has failed as one that cannot be started has, and the player is told which of these it was.
class OpponentLink {
public:
    enum class Failure {
        CannotRun,  ///< several starts in a row came to nothing
        NoMove,     ///< its answer is out of form, "nobestmove", or a move that the app refuses
        Late,       ///< a search did not end in time
    };

    /// Called through the mailbox, once per letter.
    struct Listener {
        std::function<void(const std::string&)> onLine;
        /// The open requests go unanswered. The next request tries afresh.
        std::function<void(Failure)> onUnavailable;
    };

    /// The highest level takes about 4 s on a desktop, and a slow box may take ten times that: a search
    /// that has not ended after `searchPatience` is stopped, and one that has not ended `stopGrace` after
    /// that never will.
    OpponentLink(IoThread& io, Mailbox& mailbox, std::filesystem::path program, Listener listener,
                 std::chrono::milliseconds greetingPatience = std::chrono::seconds(10),
                 std::chrono::milliseconds searchPatience = std::chrono::seconds(60),
                 std::chrono::milliseconds stopGrace = std::chrono::seconds(5));
    ~OpponentLink();

    /// The empty line is `end`.
    void send(const std::string& line);

    /// Ends the program and forgets all it was told.
    void end();

private:
    struct Request {
        std::string lines;
        bool stopped = false;
    };

    void request(const std::string& goLine);
    void stop();
    void handOverFirst();
    ChildProcess& child();
    void onLine(const std::string& line);
    void onGone();
    void onLate();
    void giveUp(Failure failure, std::string_view reason);

    IoThread& m_io;
    Mailbox& m_mailbox;
    Outbox m_outbox;
    std::filesystem::path m_program;
    Listener m_listener;
    std::chrono::milliseconds m_greetingPatience;
    std::chrono::milliseconds m_searchPatience;
    std::chrono::milliseconds m_stopGrace;

    std::map<std::string, std::string> m_options;  // the last line for each option's name
    std::string m_position;
    std::deque<Request> m_open;  // the program has the first
    int m_deaths = 0;            // since the last answer
    std::optional<ChildProcess> m_child;
};

}  // namespace xq::platform
