// The real server under load on loopback: 500 games, each moving twice a second; one game while many
// results wait for a database that another program holds; and one game when a storm of logins finds it
// free again.

#include <deque>
#include <fstream>
#include <future>
#include <thread>

#include <SQLiteCpp/Database.h>
#include <sys/epoll.h>
#include <unistd.h>

#include "report.h"
#include "server/server.h"
#include "server_support/bot.h"
#include "server_support/server_process.h"

namespace xq::server {
namespace {

using namespace std::literals;
using RealClock = std::chrono::steady_clock;

// 500 games of 20 moves are 10,000 moves, sent at 1,000 a second in all.
constexpr int GAMES = 500;
constexpr int MOVES_PER_GAME = 20;
constexpr Duration MOVE_PERIOD = 500ms;
// A move that has not arrived this long after the last one was sent counts as lost.
constexpr Duration LAST_MOVE_GRACE = 2s;
/// Attacks nothing, so it can go on for ever.
constexpr std::array<std::string_view, 4> SHUFFLE{"a0a1", "a9a8", "a1a0", "a8a9"};

/// Ten games to a household, which is more than it plays at once, and fewer accounts than it may make.
std::string householdOf(int match) {
    return fmt::format("127.0.1.{}", 1 + match / 10);
}

struct Match {
    Match(const Ports& ports, int number)
        : players{Bot(ports, fmt::format("red{}", number), householdOf(number)),
                  Bot(ports, fmt::format("black{}", number), householdOf(number))} {
        // Both must sit before either is awaited, since a game needs two players to start.
        for (Bot& player : players) player.sitDown();
        for (Bot& player : players) player.awaitStart();
    }

    void sendMove() {
        // The number of moves sent so far is the number of the next one. Even moves belong to
        // players[0], who is red, and the four moves of SHUFFLE repeat.
        Bot& mover = players[sentAt.size() % 2];
        // Built before the clock is read, so that the delay covers only sending and delivery.
        const wire::PacketWriter packet =
            requests::move(mover.id(), requests::play(board, SHUFFLE[sentAt.size() % 4]));
        sentAt.push_back(RealClock::now());
        mover.room().send(packet);
    }

    /// Adds the delay of each move that has reached the player who did not make it.
    void receive(std::vector<double>& delays) {
        // Reads both connections until they are empty, whichever of them woke the loop. Packets
        // other than moves, and moves whose first number is not 0, are passed over.
        for (std::size_t side = 0; side < 2; ++side) {
            while (const std::optional<wire::Packet> packet = players[side].room().poll()) {
                if (packet->header.command != CLIENT_MSG_MOVE ||
                    wire::PacketReader(packet->body).readShort() != 0)
                    continue;
                // Each player is told of every move, their own included, so a counter per side
                // gives the number of the move. Move 3 is black's: black's copy is skipped and
                // red's is measured against sentAt[3].
                const std::size_t number = movesSeen[side]++;
                if (number % 2 == side) continue;
                delays.push_back(
                    std::chrono::duration<double, std::milli>(RealClock::now() - sentAt[number]).count());
            }
        }
    }

    Bot players[2];
    ChessMap90 board = red_down_game90;
    std::vector<Instant> sentAt;
    std::array<std::size_t, 2> movesSeen{};
};

// Plays all the games from one thread. One epoll instance watches both connections of each match
// and leads back to the match itself.
class Load {
public:
    explicit Load(const Ports& ports) {
        for (int number = 0; number < GAMES; ++number) {
            // epoll keeps the address of the match. A deque does not move its elements when it
            // grows at the end, as a vector would.
            Match& match = m_matches.emplace_back(ports, number);
            epoll_event event{EPOLLIN, {.ptr = &match}};
            for (Bot& player : match.players)
                epoll_ctl(m_epoll, EPOLL_CTL_ADD, player.room().descriptor(), &event);
        }
    }
    ~Load() { close(m_epoll); }

    /// The delays in milliseconds, sorted. The games' turns are spread evenly over the period.
    std::vector<double> run() {
        const Instant start = RealClock::now();
        for (int move = 0; move < GAMES * MOVES_PER_GAME; ++move) {
            // The moves are due 1 ms apart, and each game comes round again after 500 ms: move 750
            // is game 250's second, due at 750 ms. Times are counted from the start, so a late
            // move does not delay the schedule.
            receiveUntil(start + move * MOVE_PERIOD / GAMES);
            m_matches[move % GAMES].sendMove();
        }
        receiveUntil(RealClock::now() + LAST_MOVE_GRACE);
        std::ranges::sort(m_delays);
        return m_delays;
    }

private:
    void receiveUntil(Instant end) {
        // Runs at least once even when `end` has passed, so that a sender running late still takes
        // in what has arrived.
        do {
            // A negative wait would make epoll_wait block without limit, hence the floor of zero.
            // Rounding up keeps a remainder below 1 ms from turning into a busy loop.
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(std::max(end - RealClock::now(), Duration()));
            std::array<epoll_event, 64> events;
            // What does not fit into the 64 places is reported by the next call. A failed call
            // yields -1, and the loop below then does nothing.
            const int ready =
                epoll_wait(m_epoll, events.data(), events.size(), static_cast<int>(wait.count()));
            for (int i = 0; i < ready; ++i) static_cast<Match*>(events[i].data.ptr)->receive(m_delays);
        } while (RealClock::now() < end);
    }

    int m_epoll = epoll_create1(EPOLL_CLOEXEC);
    std::deque<Match> m_matches;
    std::vector<double> m_delays;
};

/// In milliseconds, from sending a move of `live` to its reaching the opponent; then waits out `period`.
double timeMove(Match& live, int move, Duration period) {
    // `move` must count up from 0 for a given match, because it decides both whose turn it is and
    // which move of SHUFFLE is due.
    const Instant sent = RealClock::now();
    live.players[move % 2].move(SHUFFLE[move % 4]);
    live.players[1 - move % 2].awaitMove();
    const double delay = std::chrono::duration<double, std::milli>(RealClock::now() - sent).count();
    // Waits for a point in time and not for a span, so the delay itself does not stretch the
    // period.
    std::this_thread::sleep_until(sent + period);
    return delay;
}

double peakMegabytes(pid_t pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    std::string word;
    while (status >> word && word != "VmHWM:") continue;
    status >> word;
    return std::stod(word) / 1024;
}

void measure() {
    const ScratchFolder folder;
    const ServerProcess server(folder / "server.db");
    // The Load is a temporary, so its connections close at the end of this statement. The server's
    // peak, read later, is not lowered by that.
    const std::vector<double> delays = Load(server.ports()).run();

    // 9,998 delays would mean 2 moves lost.
    bench::reportAtMost("server, 500 games: moves lost", GAMES * MOVES_PER_GAME - delays.size(), "moves", 0);
    // With all 10,000 delays, sorted, the median is at index 5,000 and the 99th percentile at
    // 9,900. If none arrived, at() throws.
    bench::note("server, 500 games: a move reaches the opponent, median", delays.at(delays.size() / 2), "ms");
    bench::reportAtMost("server, 500 games: the same, 99th percentile", delays.at(delays.size() * 99 / 100),
                        "ms", 5);
    bench::reportAtMost("server, 500 games: peak memory", peakMegabytes(server.pid()), "MB", 100);
}

/// Long enough for every waiting result and login to be tried again several times.
void measureWaitingResults() {
    constexpr int WAITING = 40;
    constexpr int LOGINS = 20;
    constexpr int MOVES = 60;
    constexpr Duration PERIOD = 100ms;
    const ScratchFolder folder;
    const std::string database = folder / "server.db";
    const ServerProcess server(database);
    std::deque<Match> ended;
    // All players log in and sit down before the database is locked, as a login has to wait for
    // it.
    for (int number = 0; number < WAITING; ++number) ended.emplace_back(server.ports(), number);
    Match live(server.ports(), WAITING);

    SQLite::Database otherWriter(database, SQLite::OPEN_READWRITE);
    // IMMEDIATE takes SQLite's write lock at once, so from here until COMMIT no other connection
    // can write.
    otherWriter.exec("BEGIN IMMEDIATE");
    // All surrenders are sent before any answer is awaited, so that the results pile up together.
    for (Match& match : ended) match.players[0].request({CLIENT_MSG_SURRENDER1});
    for (Match& match : ended) match.players[0].room().waitFor(SERVER_MSG_SURRENDER);
    std::vector<std::future<UserId>> logins;
    for (int number = 0; number < LOGINS; ++number) {
        // Creating a Bot blocks until its login is over, so each gets a thread. Without
        // launch::async the work could be put off until get(), when the lock is gone. A login that
        // fails yields 0 and counts as lost.
        logins.push_back(std::async(std::launch::async, [&server, number]() -> UserId {
            try {
                return Bot(server.ports(), fmt::format("late{}", number)).id();
            } catch (const std::exception&) {
                return 0;
            }
        }));
    }

    std::vector<double> delays;
    // 60 moves of 100 ms hold the lock for about 6 s.
    for (int move = 0; move < MOVES; ++move) {
        delays.push_back(timeMove(live, move, PERIOD));
    }
    // Must come before the logins are counted, since get() waits for each of them to finish.
    otherWriter.exec("COMMIT");
    const auto isLoggedIn = [](std::future<UserId>& login) { return login.get() > 0; };
    std::ranges::sort(delays);
    bench::reportAtMost("server, 40 results, 20 logins wait: slowest move", delays.back(), "ms", 5);
    bench::reportAtMost("server, the same: logins lost", LOGINS - std::ranges::count_if(logins, isLoggedIn),
                        "logins", 0);
}

/// Every address takes `loginsPerAddress` HTTP connections, each a login that waits for a database that
/// another program holds; once it is released they all find it free at the same time.
void measureReleasedLogins(int addresses, int loginsPerAddress) {
    constexpr Duration HELD = 5s;
    constexpr Duration AFTER_RELEASE = 2s;
    constexpr Duration PERIOD = 10ms;
    const ScratchFolder folder;
    const std::string database = folder / "server.db";
    const ServerProcess server(database);
    Match live(server.ports(), 0);

    SQLite::Database otherWriter(database, SQLite::OPEN_READWRITE);
    otherWriter.exec("BEGIN IMMEDIATE");
    std::deque<Connection> logins;
    // 39 addresses with 32 logins make 1,248 connections, and 200 with 30 make 6,000.
    for (int number = 0; number < addresses * loginsPerAddress; ++number) {
        const std::string device = fmt::format("storm{}", number);
        const std::string body =
            "api=" + requests::signedText(requests::LOG_IN, {}, requests::guest(device, device));
        logins
            .emplace_back(server.ports().http, fmt::format("127.2.{}.{}", 1 + number % addresses / 250,
                                                           1 + number % addresses % 250))
            .send(fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", requests::LOG_IN.target,
                              body.size(), body));
    }
    // Gives the requests time to arrive and queue up behind the lock.
    std::this_thread::sleep_for(HELD);

    otherWriter.exec("COMMIT");
    std::vector<double> delays;
    const Instant released = RealClock::now();
    // Moves are timed from the moment of release, at most one every 10 ms for 2 s, while the
    // server works through the logins.
    for (int move = 0; RealClock::now() < released + AFTER_RELEASE; ++move) {
        delays.push_back(timeMove(live, move, PERIOD));
    }
    // The answers are read only after the moves, so reading them does not disturb the timing.
    const auto isAnswered = [](Connection& login) { return login.readToEnd().starts_with("HTTP/1.1 200"); };
    std::ranges::sort(delays);
    // Printed with a comma by splitting off the thousands: 6000 becomes 6,000, the remainder
    // padded to three digits.
    const int all = addresses * loginsPerAddress;
    bench::reportAtMost(
        fmt::format("server, {},{:03} logins released at once: slowest move", all / 1000, all % 1000),
        delays.back(), "ms", 20);
    bench::reportAtMost("server, the same: logins lost", all - std::ranges::count_if(logins, isAnswered),
                        "logins", 0);
}

}  // namespace
}  // namespace xq::server

int main() {
    // Comes first because the measurements below open from about a thousand to several thousand
    // connections at once.
    xq::server::allowManyConnections();
    xq::server::measure();
    xq::server::measureWaitingResults();
    xq::server::measureReleasedLogins(39, 32);
    xq::server::measureReleasedLogins(200, 30);
}
