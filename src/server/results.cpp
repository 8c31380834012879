#include "server/results.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/log.h"
#include "base/random.h"

namespace xq::server {
namespace {

constexpr std::size_t KEY_BYTES = 8;

/// A try costs the loop next to nothing, since the database never makes it wait.
constexpr Duration FIRST_INTERVAL = std::chrono::milliseconds(200);
constexpr Duration LONGEST_INTERVAL = Seconds(2);

/// Stored in one go: each is a commit, and the tables wait meanwhile.
constexpr int MOST_AT_ONCE = 16;

constexpr std::string_view WIN = "win";
constexpr std::string_view DRAW = "draw";

std::string describe(const GameResult& result) {
    return fmt::format("{} {} {}", result.winner, result.isDraw ? "drew with" : "beat", result.loser);
}

/// Writes all or, as far as it can, nothing.
bool append(const std::filesystem::path& file, std::string_view text) {
    // It names players, as the database does.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return false;
    struct stat before {};
    const bool measured = ::fstat(descriptor, &before) == 0;
    const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!written && measured) {
        // A line cut short would spoil the next one.
        [[maybe_unused]] const int ignored = ::ftruncate(descriptor, before.st_size);
    }
    return ::close(descriptor) == 0 && written;
}

}  // namespace

Results::Results(Accounts& accounts, Clock clock) : m_accounts(accounts), m_clock(std::move(clock)) {
    if (m_accounts.file().empty()) return;
    m_file = fileBeside(m_accounts.file());
    if (std::filesystem::exists(m_file)) {
        load();
        while (storeSome() && !m_waiting.empty()) continue;
    }
    if (!m_waiting.empty()) {
        tryLater(FIRST_INTERVAL);
        return;
    }
    if (std::filesystem::exists(m_file)) return;
    try {
        // No file can name them any more.
        m_accounts.forgetRecordedKeys();
    } catch (const std::exception& error) {
        // They are few, and another start forgets them.
        log::debug("Cannot forget the keys of results stored late: {}", error.what());
    }
}

Results::~Results() {
    keep();
    for (const Waiting& waiting : m_waiting) {
        if (!waiting.isKept) log::error("Lost the result that {}", describe(waiting.result));
    }
}

std::filesystem::path Results::fileBeside(const std::filesystem::path& database) {
    return database.string() + ".results";
}

std::optional<std::string> Results::store(const GameResult& result) {
    // Every result has its key, so that no way of storing it can count it twice.
    std::string key = randomHex(KEY_BYTES);
    if (m_waiting.empty()) {
        try {
            m_accounts.recordOnce(result, key);
            return std::nullopt;
        } catch (const std::exception& error) {
            log::warning("Cannot store yet that {}: {}", describe(result), error.what());
            tryLater(FIRST_INTERVAL);
        }
    }
    m_waiting.push_back({std::move(key), result});
    keep();
    return m_waiting.back().key;
}

bool Results::isWaiting(const std::string& key) const {
    return std::ranges::find(m_waiting, key, &Waiting::key) != m_waiting.end();
}

void Results::retry() {
    if (!m_waiting.empty() && m_clock() >= m_nextTry) retryNow();
}

void Results::retryNow() {
    // A full disk may have room again.
    keep();
    tryLater(storeSome() ? FIRST_INTERVAL : std::min(2 * m_interval, LONGEST_INTERVAL));
}

void Results::tryLater(Duration interval) {
    m_interval = interval;
    m_nextTry = m_clock() + interval;
}

void Results::load() {
    std::ifstream file(m_file);
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        Waiting waiting{.isKept = true};
        std::string kind;
        std::string rest;
        const bool isWhole =
            !(fields >> waiting.key >> waiting.result.winner >> waiting.result.loser >> kind).fail();
        // The last line may have been cut short by a crash.
        if (!isWhole || (kind != WIN && kind != DRAW) || fields >> rest) {
            log::warning("Skipped a line of {} that is no result: {}", m_file.string(), line);
            continue;
        }
        waiting.result.isDraw = kind == DRAW;
        m_waiting.push_back(std::move(waiting));
    }
}

bool Results::storeSome() {
    for (int stored = 0; stored < MOST_AT_ONCE && !m_waiting.empty(); ++stored) {
        const Waiting& oldest = m_waiting.front();
        try {
            const bool isNew = m_accounts.recordOnce(oldest.result, oldest.key);
            log::info("{} that {}", isNew ? "Stored" : "Had already stored", describe(oldest.result));
        } catch (const std::exception& error) {
            log::debug("Cannot store yet that {}: {}", describe(oldest.result), error.what());
            return false;
        }
        m_waiting.pop_front();
    }
    // Only once it is gone may the keys go, at the next start.
    if (m_waiting.empty() && !m_file.empty()) {
        std::error_code error;
        std::filesystem::remove(m_file, error);
        if (error) log::error("Cannot remove {}: {}", m_file.string(), error.message());
    }
    return true;
}

void Results::keep() {
    if (m_file.empty()) return;
    std::string lines;
    for (const Waiting& waiting : m_waiting) {
        if (waiting.isKept) continue;
        const GameResult& result = waiting.result;
        lines += fmt::format("{} {} {} {}\n", waiting.key, result.winner, result.loser,
                             result.isDraw ? DRAW : WIN);
    }
    if (lines.empty()) return;
    const bool kept = append(m_file, lines);
    if (!kept && !m_keepFailed) log::error("Cannot keep the results that wait in {}", m_file.string());
    m_keepFailed = !kept;
    if (!kept) return;
    for (Waiting& waiting : m_waiting) waiting.isKept = true;
}

}  // namespace xq::server
