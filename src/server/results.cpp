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

/// Makes a file's new name outlast a power cut.
bool syncFolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

/// Writes all or, as far as it can, nothing, always at the start of a line, and returns once it would
/// outlast a power cut.
bool append(const std::filesystem::path& file, std::string_view text) {
    // It names players, as the database does.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return false;
    struct stat before {};
    const bool measured = ::fstat(descriptor, &before) == 0;
    std::string lines;
    char last = '\n';
    // A line cut short by a crash must not swallow this one.
    if (!measured ||
        (before.st_size > 0 && (::pread(descriptor, &last, 1, before.st_size - 1) != 1 || last != '\n')))
        lines = "\n";
    lines += text;
    const bool written =
        ::write(descriptor, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    if (!written && measured) {
        // A line cut short would spoil the next one.
        [[maybe_unused]] const int ignored = ::ftruncate(descriptor, before.st_size);
    }
    const bool synced = written && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    // An empty file may be new, and its name may not be on the disk yet.
    const bool named = !synced || (measured && before.st_size > 0) || syncFolderOf(file);
    return closed && synced && named;
}

/// A name beside the file that nothing has.
std::filesystem::path asideName(const std::filesystem::path& file) {
    for (int number = 1;; ++number) {
        std::filesystem::path aside = number == 1 ? fmt::format("{}.unreadable", file.string())
                                                  : fmt::format("{}.unreadable-{}", file.string(), number);
        std::error_code error;
        if (!std::filesystem::exists(aside, error)) return aside;
    }
}

}  // namespace

Results::Results(Accounts& accounts, Clock clock) : m_accounts(accounts), m_clock(std::move(clock)) {
    if (m_accounts.file().empty()) return;
    m_file = fileBeside(m_accounts.file());
    if (std::filesystem::exists(m_file)) {
        if (!load()) setAside();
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

std::shared_ptr<const StoredResult> Results::store(const GameResult& result) {
    // Every result has its key, so that no way of storing it can count it twice.
    std::string key = randomHex(KEY_BYTES);
    if (m_waiting.empty()) {
        try {
            return std::make_shared<const StoredResult>(true, m_accounts.recordOnce(result, key));
        } catch (const std::exception& error) {
            log::warning("Cannot store yet that {}: {}", describe(result), error.what());
            tryLater(FIRST_INTERVAL);
        }
    }
    auto stored = std::make_shared<StoredResult>();
    m_waiting.push_back({std::move(key), result, false, stored});
    keep();
    return stored;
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

bool Results::load() {
    std::ifstream file(m_file);
    bool isReadable = file.is_open();
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        Waiting waiting{.isKept = true};
        std::string kind;
        std::string rest;
        const bool isWhole =
            !(fields >> waiting.key >> waiting.result.winner >> waiting.result.loser >> kind).fail();
        if (!isWhole && line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The last line may have been cut short by a crash.
        if (!isWhole || (kind != WIN && kind != DRAW) || fields >> rest) {
            log::warning("A line of {} is no result: {}", m_file.string(), line);
            isReadable = false;
            continue;
        }
        waiting.result.isDraw = kind == DRAW;
        m_waiting.push_back(std::move(waiting));
    }
    return isReadable && !file.bad();
}

void Results::setAside() {
    const std::filesystem::path aside = asideName(m_file);
    std::error_code error;
    std::filesystem::rename(m_file, aside, error);
    if (error) {
        // Never removed, so that whoever runs the server can look at it.
        log::error("Cannot set {} aside: {}", m_file.string(), error.message());
        m_mayRemove = false;
        return;
    }
    log::error("Set {} aside as {}, since it holds lines that are no result", m_file.string(),
               aside.string());
    for (Waiting& waiting : m_waiting) waiting.isKept = false;
    keep();
}

bool Results::storeSome() {
    for (int stored = 0; stored < MOST_AT_ONCE && !m_waiting.empty(); ++stored) {
        const Waiting& oldest = m_waiting.front();
        try {
            const std::optional<ResultScores> scores = m_accounts.recordOnce(oldest.result, oldest.key);
            log::info("{} that {}", scores ? "Stored" : "Had already stored", describe(oldest.result));
            if (oldest.stored) *oldest.stored = {true, scores};
        } catch (const std::exception& error) {
            log::debug("Cannot store yet that {}: {}", describe(oldest.result), error.what());
            return false;
        }
        m_waiting.pop_front();
    }
    // Only once it is gone may the keys go, at the next start.
    if (m_waiting.empty() && !m_file.empty() && m_mayRemove) {
        try {
            // A commit alone would not outlast a power cut, and the file would be gone.
            m_accounts.sync();
        } catch (const std::exception& error) {
            // The next start finds the results stored, by their keys.
            log::warning("Keeping {}, since the database cannot sync: {}", m_file.string(), error.what());
            return true;
        }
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
