// MONKEY_SEED and MONKEY_EVENTS (for each test) make other and longer runs. A seed fixes the monkey's dice,
// but not when the server and the computer answer, so a fault may take a few runs to come back.

#include "monkey/monkey.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "server/accounts.h"
#include "server_support/test_server.h"

namespace xq::test {
namespace {

constexpr auto COMPUTER_GOALS = std::to_array<std::string_view>(
    {"hall_console_btn", "console_level_0", "down_user_start_btn", "account_again_btn", "chioce_ok_btn"});
constexpr auto ONLINE_GOALS = std::to_array<std::string_view>(
    {"hall_quick_start_btn", "online_quickstart_btn", "online_primary_btn", "console_online_toline_btn",
     "down_user_start_btn", "time_set_sure_btn", "account_again_btn", "chioce_ok_btn"});

long setting(const char* name, long otherwise) {
    const char* value = std::getenv(name);
    return value ? std::stol(value) : otherwise;
}

/// Breaks every connection that this process has made to the port.
void cutConnectionsTo(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename());
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        const bool connected = getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
        if (connected && peer.sin_family == AF_INET && ntohs(peer.sin_port) == port) {
            shutdown(descriptor, SHUT_RDWR);
        }
    }
}

/// The results that the server has stored, read from its database.
class Ledger {
public:
    explicit Ledger(const std::filesystem::path& database) : m_accounts(database) {}

    /// Must be called at least once between two results of the player.
    void update(int player) {
        const server::Profile now = m_accounts.profile(player);
        Page& page = m_pages[player];
        const auto add = [&](std::string_view verdict) {
            page.untold.push_back({player, fmt::format("drawable/account_{}_img.png", verdict),
                                   fmt::format("积分：{}", now.score)});
        };
        if (now.wins > page.profile.wins) add("win");
        if (now.losses > page.profile.losses) add("lose");
        if (now.draws > page.profile.draws) add("draw");
        page.profile = now;
    }

    /// Throws unless this is a new result of that player's. One who was away may have missed earlier ones.
    void check(const Account& shown) {
        update(shown.player);
        std::deque<Account>& untold = m_pages[shown.player].untold;
        const auto found = std::ranges::find(untold, shown);
        if (found == untold.end()) {
            throw std::runtime_error(fmt::format("the server has no result {}, {} for player {}",
                                                 shown.picture, shown.scoreLine, shown.player));
        }
        untold.erase(untold.begin(), found + 1);
    }

private:
    struct Page {
        server::Profile profile;
        std::deque<Account> untold;
    };

    server::Accounts m_accounts;
    std::map<int, Page> m_pages;
};

class MonkeyTest : public testing::Test {
protected:
    /// Repeats `step` until the events are used up, and ends with `finish`.
    void roam(const std::function<void()>& step, const std::function<void()>& finish) {
        try {
            while (journal.tally.events < setting("MONKEY_EVENTS", 4000) && !HasFailure()) step();
            finish();
        } catch (const std::exception& fault) {
            ADD_FAILURE() << fault.what();
        }
        std::cout << (HasFailure() ? journal.report() : journal.summary()) << std::endl;
    }

    const unsigned seed = setting("MONKEY_SEED", 1);
    Dice dice{seed};
    Journal journal{seed};
};

class OfflineMonkeyTest : public MonkeyTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(OfflineMonkeyTest, BreaksNothing) {
    WatchedGame game({.platform = GetParam()}, journal);
    Monkey monkey(game, dice, journal.tally, COMPUTER_GOALS);
    roam([&] { dice.oneIn(700) ? monkey.walkToHall() : monkey.act(); }, [&] { monkey.walkToHall(); });
}

INSTANTIATE_TEST_SUITE_P(Platforms, OfflineMonkeyTest, bothPlatforms(), platformName);

/// Two monkeys, one on each platform, who have only each other to play with.
class OnlineMonkeyTest : public MonkeyTest {
protected:
    void step() {
        const int who = dice.below(2);
        if (dice.oneIn(2500)) {
            monkeys[who].walkToHall();
        } else if (dice.oneIn(300)) {
            cut(games[who]);
        } else if (dice.oneIn(300)) {
            advanceServer();
        } else if (dice.oneIn(100)) {
            compareBoards();
        } else {
            monkeys[who].act();
        }
        for (WatchedGame& game : games) {
            if (const int player = game.playerId(); player > 0) ledger.update(player);
        }
    }

    void cut(WatchedGame& game) {
        ++journal.tally.cuts;
        if (dice.oneIn(3)) {
            const bool hall = dice.oneIn(2);
            journal.record(hall ? "network: cut both off the hall" : "network: cut both off the room");
            cutConnectionsTo(hall ? server.ports().hall : server.ports().room);
        } else {
            journal.record(fmt::format("server: cut off player {}", game.playerId()));
            server.cutRoomConnection(game.playerId());
        }
    }

    void advanceServer() {
        const server::Seconds time(dice.below(dice.oneIn(4) ? 130 : 15));
        journal.record(fmt::format("server: {} s", time.count()));
        server.advance(time);
    }

    /// Left alone, two players of one game come to see the same board, unless a dialog waits for one of them.
    void compareBoards() {
        const auto isPlaying = [](const Glance& sight) {
            return sight.room && sight.room->online && sight.room->running && !sight.dialog;
        };
        const auto agree = [&] {
            const Glance one = games[0].look();
            const Glance other = games[1].look();
            if (!isPlaying(one) || !isPlaying(other) || one.room->table != other.room->table) return true;
            return one.room->cells == other.room->cells && one.room->ownTurn != other.room->ownTurn;
        };
        if (!waitFor({&games[0].app(), &games[1].app()}, agree)) games[0].fail("the two boards differ");
    }

    server::Options serverOptions() const {
        server::Options options = server::TestServer::defaults();
        options.database = folder.path() / "server.db";
        options.notices = {"欢迎"};
        return options;
    }

    WatchedGame gameOn(std::string_view platform) {
        return {{.platform = platform, .apiHost = server.apiHost()}, journal, [this](const Account& shown) {
                    ledger.check(shown);
                }};
    }

    TempFolder folder;
    Ledger ledger{serverOptions().database};
    server::TestServer server{serverOptions()};
    std::array<WatchedGame, 2> games{gameOn(kPlatformAndroid), gameOn(kPlatformWin32)};
    std::array<Monkey, 2> monkeys{Monkey(games[0], dice, journal.tally, ONLINE_GOALS),
                                  Monkey(games[1], dice, journal.tally, ONLINE_GOALS)};
};

TEST_F(OnlineMonkeyTest, BreaksNothing) {
    roam([&] { step(); }, [&] { std::ranges::for_each(monkeys, &Monkey::walkToHall); });
}

}  // namespace
}  // namespace xq::test
