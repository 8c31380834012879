/*
 * Thins out repeated log lines by kind. `write` passes a line on or counts it, and `tellLeftOut`
 * later sums up the counted ones, called by the next `write` of that kind or by `flush`. `LogPace`
 * has no lock of its own, so the shared one is used under a mutex.
 */
#include "server/log_pace.h"

#include <algorithm>
#include <mutex>

namespace xq::server {
namespace {

constexpr Duration PERIOD = Seconds(1);

struct SharedPace {
    std::mutex lock;
    LogPace pace{[](log::Level level, const std::string& line) {
        // The line goes in as an argument, so braces in it are not read as format fields.
        log::write(level, "{}", fmt::make_format_args(line));
    }};
};

SharedPace& shared() {
    static SharedPace instance;
    return instance;
}

}  // namespace

LogPace::LogPace(Writer writer) : m_writer(std::move(writer)) {}

void LogPace::write(log::Level level, std::string_view kind, std::string line, Instant now) {
    const auto [found, isNew] = m_kinds.try_emplace(kind);
    Kind& same = found->second;
    // A summary restarts the second, so the new line is then counted, not written. With lines at
    // 0, 0.2, 0.5 and 1.3 s, the last call writes the 0.5 s line with "1 more" and holds back its
    // own.
    if (!isNew) tellLeftOut(same, now);
    if (isNew || (same.leftOut == 0 && now >= same.since + PERIOD)) {
        m_writer(level, line);
        same.since = now;
        return;
    }
    ++same.leftOut;
    same.level = std::max(same.level, level);
    same.last = std::move(line);
}

// Without this, a kind that falls silent would never have its last lines told.
void LogPace::flush(Instant now, bool all) {
    for (auto& [name, kind] : m_kinds) tellLeftOut(kind, now, all);
}

void LogPace::tellLeftOut(Kind& kind, Instant now, bool all) {
    if (kind.leftOut == 0 || (!all && now < kind.since + PERIOD)) return;
    const double seconds = std::chrono::duration<double>(now - kind.since).count();
    // The last one stands for them all, since it names a peer and a reason as the others do.
    m_writer(kind.level, kind.leftOut == 1 ? kind.last
                                           : fmt::format("{} (and {} more like it in {:.1f} s)", kind.last,
                                                         kind.leftOut - 1, seconds));
    kind.since = now;
    kind.level = log::Level::Debug;
    kind.leftOut = 0;
    kind.last = {};
}

void logOften(log::Level level, std::string_view kind, std::string line) {
    SharedPace& pace = shared();
    const std::lock_guard guard(pace.lock);
    pace.pace.write(level, kind, std::move(line), std::chrono::steady_clock::now());
}

void flushOftenLogged(bool all) {
    SharedPace& pace = shared();
    const std::lock_guard guard(pace.lock);
    pace.pace.flush(std::chrono::steady_clock::now(), all);
}

}  // namespace xq::server
