#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/log.h"
#include "server/timing.h"

namespace xq::server {

/// Lets through at most one line a second of each kind, and counts the rest, which it tells of in one line
/// when the second is over: peers may cause some lines as often as they like, such as one for each
/// connection dropped, and the log is a disk that they would fill.
class LogPace {
public:
    using Writer = std::function<void(log::Level, const std::string&)>;

    explicit LogPace(Writer writer);

    /// `kind` must outlive the pace, as a format string does.
    void write(log::Level level, std::string_view kind, std::string line, Instant now);
    /// Tells of the lines left out in the seconds that are over, or of all if `all`.
    void flush(Instant now, bool all = false);

private:
    struct Kind {
        Instant since;  ///< of the last line written
        log::Level level = log::Level::Debug;
        std::size_t leftOut = 0;
        std::string last;
    };

    void tellLeftOut(Kind& kind, Instant now, bool all = false);

    Writer m_writer;
    std::map<std::string_view, Kind> m_kinds;
};

/// Through the pace that the whole program shares, by the real time: for the lines that peers can cause.
void logOften(log::Level level, std::string_view kind, std::string line);

/// The kind of a line is its format.
template <class... Args>
void logOften(log::Level level, fmt::format_string<Args...> format, Args&&... args) {
    const fmt::string_view kind = format;
    logOften(level, {kind.data(), kind.size()}, fmt::format(format, std::forward<Args>(args)...));
}

/// As `log`, for the lines that peers can cause: through the shared pace.
namespace paced {

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    logOften<Args...>(log::Level::Debug, format, std::forward<Args>(args)...);
}

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    logOften<Args...>(log::Level::Info, format, std::forward<Args>(args)...);
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    logOften<Args...>(log::Level::Warning, format, std::forward<Args>(args)...);
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    logOften<Args...>(log::Level::Error, format, std::forward<Args>(args)...);
}

}  // namespace paced

/// Tells of the lines that the shared pace has left out, once their second is over, or of all if `all`.
void flushOftenLogged(bool all = false);

}  // namespace xq::server
