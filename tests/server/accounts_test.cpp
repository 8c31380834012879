#include "server/accounts.h"

#include <filesystem>
#include <thread>

#include <SQLiteCpp/Database.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "server_support/connection.h"
#include "server_support/server_process.h"

namespace xq::server {
namespace {

using namespace std::literals;

/// SQLite would copy the log into the file in the commit that makes it long, and wait for the disk twice
/// meanwhile: the loop would wait with it.
TEST(Accounts, TheLogReachesTheFileThoughNoCommitCopiesIt) {
    const ScratchFolder folder;
    const std::string file = folder / "server.db";
    Accounts accounts(file);
    // Each a commit of a few pages, more than SQLite lets its log grow to.
    for (int number = 0; number < 2000; ++number)
        accounts.logIn(fmt::format("{:032x}", number), "guest", "10.0.0.1");

    SQLite::Database reader(file, SQLite::OPEN_READONLY);
    const std::uintmax_t bytes =
        reader.execAndGet("PRAGMA page_count").getInt64() * reader.execAndGet("PRAGMA page_size").getInt64();
    const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
    while (std::filesystem::file_size(file) < bytes && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(std::filesystem::file_size(file), bytes);
    EXPECT_TRUE(accounts.hasDevice(fmt::format("{:032x}", 1999)));
}

}  // namespace
}  // namespace xq::server
