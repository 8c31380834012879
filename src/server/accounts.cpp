#include "server/accounts.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/sha.h>
#include <sqlite3.h>
#include <unistd.h>

#include "base/md5.h"
#include "base/random.h"

namespace xq::server {
namespace {

constexpr int KEY_BYTES = 16;
constexpr const char* IN_MEMORY = ":memory:";

/// Only while the server starts. Afterwards an operation that finds the file held fails at once, and its
/// caller tries again later, since the whole server would wait meanwhile.
constexpr int OPENING_BUSY_TIMEOUT_MS = 100;

/// The pages of the log at which it is copied into the file, as SQLite would by itself.
constexpr int CHECKPOINT_FRAMES = 1000;
constexpr std::chrono::milliseconds CHECKPOINT_SPACING{100};

// With a write-ahead log a commit is safe from a killed process without waiting for the disk. The commit
// that makes the log long would copy it into the file, and wait for the disk meanwhile: a thread of its own
// does that instead.
constexpr const char* SCHEMA = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 0;
    CREATE TABLE IF NOT EXISTS account (
        id            INTEGER PRIMARY KEY,
        device        TEXT NOT NULL UNIQUE,
        login_key     TEXT NOT NULL,
        login_address TEXT NOT NULL,
        name          TEXT NOT NULL,
        sex           INTEGER NOT NULL DEFAULT 0,
        score         INTEGER NOT NULL,
        wins          INTEGER NOT NULL DEFAULT 0,
        losses        INTEGER NOT NULL DEFAULT 0,
        draws         INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX IF NOT EXISTS account_by_score ON account (score);
    CREATE TABLE IF NOT EXISTS avatar (
        account INTEGER PRIMARY KEY,
        digest  TEXT NOT NULL,
        png     BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS feedback (
        id      INTEGER PRIMARY KEY,
        account INTEGER NOT NULL,
        sent    TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
        words   TEXT NOT NULL,
        contact TEXT NOT NULL,
        reply   TEXT NOT NULL DEFAULT '');
    CREATE INDEX IF NOT EXISTS feedback_by_account ON feedback (account);
    CREATE TABLE IF NOT EXISTS recorded_result (
        key TEXT PRIMARY KEY);
    PRAGMA user_version = 1;
)";

template <class... Values>
SQLite::Statement prepare(SQLite::Database& database, const char* sql, const Values&... values) {
    SQLite::Statement statement(database, sql);
    SQLite::bind(statement, values...);
    return statement;
}

int scoreOf(SQLite::Database& database, UserId id) {
    auto row = prepare(database, "SELECT score FROM account WHERE id = ?", id);
    return row.executeStep() ? row.getColumn(0).getInt() : 0;
}

/// Within a transaction, so that the scores are those of this result alone.
ResultScores count(SQLite::Database& database, const GameResult& result) {
    const std::array players{result.winner, result.loser};
    ResultScores scores;
    for (std::size_t player = 0; player < players.size(); ++player)
        scores[player].change = -scoreOf(database, players[player]);
    if (result.isDraw) {
        prepare(database, "UPDATE account SET draws = draws + 1 WHERE id IN (?, ?)", result.winner,
                result.loser)
            .exec();
    } else {
        prepare(database, "UPDATE account SET wins = wins + 1, score = MIN(score + ?, ?) WHERE id = ?",
                POINTS_PER_GAME, MAX_SCORE, result.winner)
            .exec();
        prepare(database, "UPDATE account SET losses = losses + 1, score = MAX(score - ?, 0) WHERE id = ?",
                POINTS_PER_GAME, result.loser)
            .exec();
    }
    for (std::size_t player = 0; player < players.size(); ++player) {
        scores[player].score = scoreOf(database, players[player]);
        scores[player].change += scores[player].score;
    }
    return scores;
}

/// What is stored of a device's id and of a login key, so that a copy of the file opens no account.
std::string hashOf(std::string_view secret) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> hash{};
    if (!SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), hash.data())) {
        throw std::runtime_error("SHA-256 is not available");
    }
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

/// The file holds players' addresses and contacts. SQLite gives its side files the same permissions,
/// and reports whatever goes wrong here when it opens the file.
void createForOwnerOnly(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) ::close(descriptor);
}

}  // namespace

/// Copies the log into the file on a connection and a thread of its own, as the server's own connection would
/// in the commit that makes the log long otherwise.
class Accounts::Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& file)
        : m_database(file.string(), SQLite::OPEN_READWRITE),
          m_thread([this](std::stop_token stop) { run(stop); }) {}

    /// Of the connection that commits: SQLite calls it after each commit with the log's length.
    static int onCommit(void* checkpointer, sqlite3*, const char*, int frames) {
        if (frames >= CHECKPOINT_FRAMES) static_cast<Checkpointer*>(checkpointer)->ask();
        return SQLITE_OK;
    }

    /// Taken for a checkpoint, since one that finds another running does nothing.
    std::mutex& turn() { return m_turn; }

private:
    void ask() {
        {
            const std::lock_guard guard(m_askLock);
            m_asked = true;
        }
        m_wake.notify_one();
    }

    void run(std::stop_token stop) {
        while (true) {
            {
                std::unique_lock lock(m_askLock);
                if (!m_wake.wait(lock, stop, [this] { return m_asked; })) return;
                m_asked = false;
            }
            {
                const std::lock_guard guard(m_turn);
                try {
                    m_database.exec("PRAGMA wal_checkpoint(PASSIVE)");
                } catch (const std::exception&) {
                    // The next commit asks again, and the log grows meanwhile.
                }
            }
            // The log keeps its length until a commit after a whole checkpoint starts it anew, and each
            // commit asks again meanwhile.
            std::this_thread::sleep_for(CHECKPOINT_SPACING);
        }
    }

    SQLite::Database m_database;
    std::mutex m_turn;
    std::mutex m_askLock;
    std::condition_variable_any m_wake;
    bool m_asked = false;
    std::jthread m_thread;
};

bool isHeldElsewhere(const std::exception& error) {
    const auto* failure = dynamic_cast<const SQLite::Exception*>(&error);
    if (!failure) return false;
    const int code = failure->getErrorCode() & 0xff;  // without the extended part
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool isDiskFull(const std::exception& error) {
    const auto* failure = dynamic_cast<const SQLite::Exception*>(&error);
    return failure && (failure->getErrorCode() & 0xff) == SQLITE_FULL;
}

Accounts::Accounts(const std::filesystem::path& file) {
    if (file != IN_MEMORY) createForOwnerOnly(file);
    m_database = std::make_unique<SQLite::Database>(
        file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, OPENING_BUSY_TIMEOUT_MS);
    try {
        m_database->exec(SCHEMA);
    } catch (const SQLite::Exception& error) {
        // Where SQLite cannot grow its shared memory file it speaks of an I/O error.
        if (isDiskFull(error) || sqlite3_system_errno(m_database->getHandle()) == ENOSPC)
            throw std::runtime_error("the disk is full");
        throw;
    }
    m_database->setBusyTimeout(0);
    if (file != IN_MEMORY) {
        m_checkpointer = std::make_unique<Checkpointer>(file);
        sqlite3_wal_hook(m_database->getHandle(), &Checkpointer::onCommit, m_checkpointer.get());
    }
}

Accounts::~Accounts() {
    if (m_database) sqlite3_wal_hook(m_database->getHandle(), nullptr, nullptr);
}

std::filesystem::path Accounts::file() const {
    const char* name = sqlite3_db_filename(m_database->getHandle(), "main");
    return name ? name : "";
}

Login Accounts::logIn(const std::string& device, const std::string& nameIfNew, const std::string& address) {
    const std::string key = randomHex(KEY_BYTES);
    prepare(*m_database,
            "INSERT INTO account (device, login_key, login_address, name, score) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT (device) DO UPDATE SET login_key = ?2, login_address = ?3",
            hashOf(device), hashOf(key), address, nameIfNew, STARTING_SCORE)
        .exec();
    auto row = prepare(*m_database, "SELECT id FROM account WHERE device = ?", hashOf(device));
    row.executeStep();
    return {row.getColumn(0).getInt(), key};
}

bool Accounts::hasDevice(const std::string& device) {
    return prepare(*m_database, "SELECT 1 FROM account WHERE device = ?", hashOf(device)).executeStep();
}

bool Accounts::hasKey(UserId id, const std::string& key) {
    return prepare(*m_database, "SELECT 1 FROM account WHERE id = ? AND login_key = ?", id, hashOf(key))
        .executeStep();
}

bool Accounts::loggedInFrom(UserId id, const std::string& address) {
    return prepare(*m_database, "SELECT 1 FROM account WHERE id = ? AND login_address = ?", id, address)
        .executeStep();
}

Profile Accounts::profile(UserId id) {
    auto row =
        prepare(*m_database,
                "SELECT name, sex, score, wins, losses, draws, digest, "
                "(SELECT COUNT(*) + 1 FROM account AS other WHERE other.score > account.score) AS rank "
                "FROM account LEFT JOIN avatar ON avatar.account = account.id WHERE id = ?",
                id);
    row.executeStep();
    const auto number = [&row](const char* column) { return row.getColumn(column).getInt(); };
    return {.id = id,
            .name = row.getColumn("name").getString(),
            .sex = static_cast<Sex>(number("sex")),
            .score = number("score"),
            .wins = number("wins"),
            .losses = number("losses"),
            .draws = number("draws"),
            .rank = number("rank"),
            .avatarDigest = row.getColumn("digest").getText()};
}

void Accounts::changeProfile(UserId id, const std::string& name, Sex sex) {
    prepare(*m_database, "UPDATE account SET name = ?, sex = ? WHERE id = ?", name, int{sex}, id).exec();
}

void Accounts::setAvatar(UserId id, std::string_view png) {
    auto insert =
        prepare(*m_database, "REPLACE INTO avatar (account, digest, png) VALUES (?, ?, ?)", id, md5(png));
    insert.bindNoCopy(3, static_cast<const void*>(png.data()), static_cast<int>(png.size()));
    insert.exec();
}

std::optional<std::string> Accounts::avatar(UserId id) {
    auto row = prepare(*m_database, "SELECT png FROM avatar WHERE account = ?", id);
    if (!row.executeStep()) return std::nullopt;
    return row.getColumn(0).getString();
}

std::optional<ResultScores> Accounts::recordOnce(const GameResult& result, const std::string& key) {
    SQLite::Transaction transaction(*m_database, SQLite::TransactionBehavior::IMMEDIATE);
    if (prepare(*m_database, "SELECT 1 FROM recorded_result WHERE key = ?", key).executeStep())
        return std::nullopt;
    prepare(*m_database, "INSERT INTO recorded_result (key) VALUES (?)", key).exec();
    const ResultScores scores = count(*m_database, result);
    transaction.commit();
    return scores;
}

void Accounts::sync() {
    std::unique_lock<std::mutex> turn;
    if (m_checkpointer) turn = std::unique_lock(m_checkpointer->turn());
    // A checkpoint syncs the log before it copies from it, unless it finds another program's running.
    SQLite::Statement checkpoint(*m_database, "PRAGMA wal_checkpoint(PASSIVE)");
    if (checkpoint.executeStep() && checkpoint.getColumn(0).getInt() != 0)
        throw SQLite::Exception("another program copies the log into the database", SQLITE_BUSY);
}

void Accounts::forgetRecordedKeys() {
    m_database->exec("DELETE FROM recorded_result");
}

int Accounts::addFeedback(UserId id, const std::string& words, const std::string& contact) {
    prepare(*m_database, "INSERT INTO feedback (account, words, contact) VALUES (?, ?, ?)", id, words,
            contact)
        .exec();
    return static_cast<int>(m_database->getLastInsertRowid());
}

std::vector<Feedback> Accounts::feedback(UserId id, int most) {
    auto rows =
        prepare(*m_database, "SELECT words, reply FROM feedback WHERE account = ? ORDER BY id DESC LIMIT ?",
                id, most);
    std::vector<Feedback> entries;
    while (rows.executeStep())
        entries.push_back({rows.getColumn(0).getString(), rows.getColumn(1).getString()});
    std::ranges::reverse(entries);
    return entries;
}

}  // namespace xq::server
