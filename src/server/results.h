#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/accounts.h"
#include "server/timing.h"

namespace xq::server {

/// What became of a result that was handed over to be stored.
struct StoredResult {
    bool isStored = false;
    std::optional<ResultScores> scores;  ///< none if an earlier run had stored it already
};

/// The results of finished games on their way into the database. One that the database cannot take yet,
/// because another program holds it or the disk is full, waits here behind the older ones, and in a small
/// file beside the database, so that neither a stop nor a crash loses it: the next start stores what the
/// file holds. A result is counted once, however often it is tried.
class Results {
public:
    /// Stores what the file kept from the last run, as far as the database lets it.
    Results(Accounts& accounts, Clock clock);
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;
    ~Results();

    /// Where the results that wait for `database` are kept.
    static std::filesystem::path fileBeside(const std::filesystem::path& database);

    /// Stores the result now if nothing else waits and the database takes it. Otherwise it waits, and
    /// what is returned tells once it has been stored.
    std::shared_ptr<const StoredResult> store(const GameResult& result);
    bool isEmpty() const { return m_waiting.empty(); }
    std::size_t size() const { return m_waiting.size(); }

    /// Tries the oldest again once it is time, each time a little later, and those behind it after it.
    void retry();
    /// The same without waiting for the time.
    void retryNow();

private:
    struct Waiting {
        std::string key;
        GameResult result;
        bool isKept = false;                   ///< in the file
        std::shared_ptr<StoredResult> stored;  ///< for whoever waits for it, if anybody does
    };

    /// False when a line cannot be read, or the file.
    bool load();
    /// Keeps the file under another name beside it, and what could be read of it in a new one.
    void setAside();
    /// False when the database refused one.
    bool storeSome();
    /// Writes down what the file lacks.
    void keep();
    void tryLater(Duration interval);

    Accounts& m_accounts;
    Clock m_clock;
    std::filesystem::path m_file;  ///< empty beside a database in memory
    std::deque<Waiting> m_waiting;
    Duration m_interval{};
    Instant m_nextTry{};
    bool m_keepFailed = false;
    bool m_mayRemove = true;  ///< false while the file holds lines that cannot be read
};

}  // namespace xq::server
