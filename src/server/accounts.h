#pragma once

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/profile.h"

namespace SQLite {
class Database;
}

namespace xq::server {

struct Login {
    UserId id = 0;
    std::string key;
};

struct Feedback {
    std::string words;
    std::string reply;
};

/// All that storing the end of a game needs.
struct GameResult {
    UserId winner = 0;  ///< in a draw, either player
    UserId loser = 0;
    bool isDraw = false;
};

/// A player's score once a result is stored, and what that result changed of it.
struct ScoreChange {
    int change = 0;
    int score = 0;
};

/// Of the `winner` and the `loser` of a `GameResult`, in that order.
using ResultScores = std::array<ScoreChange, 2>;

/// Whether the database failed because another program holds it, so that the same call may succeed later.
bool isHeldElsewhere(const std::exception& error);
/// Whether the database failed for want of room on the disk, which may be made later.
bool isDiskFull(const std::exception& error);

/// All that outlives the process, in one SQLite file. A change that has returned survives the process
/// being killed. Every operation throws when the file fails it, and none waits for another program that
/// holds the file.
class Accounts {
public:
    explicit Accounts(const std::filesystem::path& file);
    ~Accounts();

    /// Empty for a database in memory.
    std::filesystem::path file() const;

    /// Finds or makes the device's account, and gives it a new key and this address in place of the old.
    Login logIn(const std::string& device, const std::string& nameIfNew, const std::string& address);
    bool hasDevice(const std::string& device);
    bool hasKey(UserId id, const std::string& key);
    bool loggedInFrom(UserId id, const std::string& address);

    Profile profile(UserId id);
    void changeProfile(UserId id, const std::string& name, Sex sex);

    void setAvatar(UserId id, std::string_view png);
    std::optional<std::string> avatar(UserId id);

    /// Stores a result under its key, unless a result with that key is already stored: nothing in that
    /// case. The one way to store a result, so that none is counted twice.
    std::optional<ResultScores> recordOnce(const GameResult& result, const std::string& key);
    /// Makes what has been stored outlast a power cut too.
    void sync();
    /// Forgets the keys of the results stored so far, once nothing that names them is kept.
    void forgetRecordedKeys();

    /// The new entry's number, which is never 0.
    int addFeedback(UserId id, const std::string& words, const std::string& contact);

    /// The player's latest entries, the oldest of them first.
    std::vector<Feedback> feedback(UserId id, int most);

private:
    class Checkpointer;

    std::unique_ptr<SQLite::Database> m_database;
    /// Last, so that it stops first.
    std::unique_ptr<Checkpointer> m_checkpointer;
};

}  // namespace xq::server
