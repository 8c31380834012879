/*
 * Measures start-up, idle load, tick lengths and memory of the game, and prints each figure, most
 * of them beside a target. The first two measurements run the game as a separate process on a
 * desktop of their own and read its processor clock and its memory from outside. The others drive
 * the engine inside this program through TimedGame, which keeps the slowest values of its rounds
 * until takeSlowest collects and resets them. main therefore sets the display variables before the
 * first TimedGame exists, and the order of effects and reports decides which rounds each figure
 * covers.
 */
#include <array>
#include <atomic>
#include <fstream>
#include <span>
#include <thread>

#include <SDL.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "app/entries.h"
#include "base/app_run.h"
#include "board/effects.h"
#include "desktop_support/desktop.h"
#include "platform/engine.h"
#include "platform/store/files.h"
#include "report.h"
#include "support/http_peer.h"
#include "ui/node.h"

namespace xq::test {
namespace {

using namespace std::chrono_literals;

constexpr Size TELEVISION{1920, 1080};
constexpr double TICK_MS = 25;
constexpr int ABOVE_THE_ROOM = 20;
constexpr double MOST_MEGABYTES = 150;

// Reads any POSIX clock as milliseconds: 2 s and 500,000 ns give 2000.5.
double millisecondsOn(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// Of all its threads.
double processorMilliseconds(pid_t pid) {
    clockid_t clock{};
    clock_getcpuclockid(pid, &clock);
    return millisecondsOn(clock);
}

// Reads the status file word by word until the label VmHWM:, whose value is in kilobytes: 51200
// gives 50. A process that has gone leaves no such line to find, so the loop runs out and the
// function throws.
double peakMegabytes(pid_t pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string word; status >> word;) {
        if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("the process has ended");
}

// Takes a copy, so the caller's order stays as it was. The list must not be empty. With an even
// count it picks the upper of the two middle values: index 8 of 16.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The program as it is installed

void measureStart() {
    std::vector<double> waits, work;
    for (int run = 0; run < 7; ++run) {
        // A new desktop and an empty home for each run make each one a first start. Both are
        // declared before the game and so outlive it.
        const Desktop desktop(TELEVISION);
        const TempFolder home;
        // The game has to be created inside the timed lambda yet live on after it, because its
        // processor clock is read below.
        std::optional<GameProcess> game;
        waits.push_back(bench::milliseconds([&] {
            game.emplace(desktop, home.path()).awaitScreen(States::Hall);
            while (!desktop.isPainted()) std::this_thread::sleep_for(1ms);
        }));
        // A process's processor clock starts at zero with the process, so a single reading is the
        // whole cost of the start.
        work.push_back(processorMilliseconds(game->pid()));
    }
    bench::reportAtMost("from the first start to the hall on screen, median of 7", median(waits), "ms", 300);
    bench::note("  processor time in that, of all threads", median(work), "ms");
}

void measureWaitingRoom() {
    const Desktop desktop(TELEVISION);
    const TempFolder home;
    GameProcess game(desktop, home.path());
    game.reachLevels();
    desktop.press({"Return"});
    game.awaitScreen(States::Room);
    game.moveAsRedByKeys("h2e2");
    // Four characters are one move, such as b9c7. Once that reply is on the board it is the
    // player's turn again, and the room has nothing to do but wait.
    game.awaitMove(game.awaitLine("from the opponent: bestmove ").substr(0, 4));
    std::this_thread::sleep_for(2s);  // the move's effects end

    const double before = processorMilliseconds(game.pid());
    const double waited = bench::milliseconds([] { std::this_thread::sleep_for(10s); });
    // Processor time of all threads over elapsed time: 150 ms in 10,000 ms is 0.015, reported as
    // 1.5 % of one core.
    const double share = (processorMilliseconds(game.pid()) - before) / waited;
    bench::reportAtMost("a room that waits for the player, with music", 100 * share, "% of core", 2);
    bench::reportAtMost("most resident up to then", peakMegabytes(game.pid()), "MB", MOST_MEGABYTES);
}

// The same app and window inside this program, where each round of the loop can be timed

/// Moves only its rook, and so lets `MATE` happen.
std::filesystem::path writeIdleOpponent(const std::filesystem::path& file) {
    // The script answers each "go" with the next of its three moves, enough for the three red
    // moves that come before the mate. The stream is a temporary, so the file is written and
    // closed by the end of this statement, before anything can run it.
    std::ofstream(file)
        << "#!/bin/sh\necho ucciok\nset -- a9a8 a8a7 a7a8\n"
        << R"(while read -r word rest; do [ "$word" = go ] && echo "bestmove $1" && shift; done)";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

// Red's moves only; the last one mates. The measurements that need the game to go on play the
// first three.
constexpr std::array MATE{"h2e2", "e2e6", "b2b4", "b4e4"};

// Owns one game with its home folder, and runs its loop a round at a time on the caller's thread.
// Every round, whichever method asked for it, goes into the same record of slowest values.
class TimedGame {
public:
    /// The worst of some rounds, in milliseconds.
    struct Slowest {
        double work = 0;   ///< processor time of the loop's thread
        double frame = 0;  ///< by the clock, with the wait for the display
        double round = 0;  ///< by the clock, with every wait but the loop's sleep; only while kept awake
    };

    // The game's data and its opponent live in a temporary folder inside `folder`, so the caller
    // decides which file system the saves go to.
    explicit TimedGame(const std::filesystem::path& folder = std::filesystem::temp_directory_path(),
                       std::string_view apiHost = GameProcess::NO_SERVER)
        : m_home(folder),
          m_runtime(mainEntry({.apiHost = std::string(apiHost)}), errorEntry()),
          m_engine({.size = TELEVISION,
                    .dataDir = m_home.path() / "data",
                    .enginePath = writeIdleOpponent(m_home.path() / "opponent")}) {
        m_engine.start(m_runtime);
    }

    // Empties the record as well, so the next figures cover only the rounds after this call.
    // Callers also use it just to discard what came before.
    Slowest takeSlowest() { return std::exchange(m_slowest, {}); }

    /// Wakes the loop before each round, so that a round by the clock is all work, and waits for the disk.
    void keepAwake(bool awake) { m_awake = awake; }

    void runRound(const std::function<void()>& cause = {}) {
        if (m_awake) {
            SDL_Event nothing{.type = SDL_USEREVENT};
            SDL_PushEvent(&nothing);
        }
        // Both clocks are read before `cause` runs, so its work counts as part of the round.
        const double before = millisecondsOn(CLOCK_THREAD_CPUTIME_ID);
        const double began = millisecondsOn(CLOCK_MONOTONIC);
        if (cause) m_engine.enter(cause);
        m_engine.runOnce();
        if (m_awake) m_slowest.round = std::max(m_slowest.round, millisecondsOn(CLOCK_MONOTONIC) - began);
        m_slowest.work = std::max(m_slowest.work, millisecondsOn(CLOCK_THREAD_CPUTIME_ID) - before);
        // A failure ends the benchmark, since ticks of a broken game would give meaningless
        // figures.
        if (m_engine.errorCount() > 0) throw std::runtime_error("the game has failed");
        m_slowest.frame =
            std::max<double>(m_slowest.frame, m_engine.system().getInt(platform::sys::kFrameTime));
    }

    void runFor(std::chrono::milliseconds time) {
        // Goes by the engine's clock and finishes the round in which the time runs out.
        const auto end = m_engine.clock().elapsed() + time;
        while (m_engine.clock().elapsed() < end) runRound();
    }

    void runUntilShown(std::string_view picture) {
        runUntil(picture, [&] {
            const auto shown = m_engine.scene().shownPictures();
            return std::ranges::count(shown, picture, &platform::Shown::name) > 0;
        });
    }

    void runUntilRead(std::string_view text) {
        runUntil(text, [&] {
            const auto shown = m_engine.scene().shownTexts();
            return std::ranges::any_of(shown, [&](const platform::Shown& each) {
                return each.content.find(text) != std::string::npos;
            });
        });
    }

    // Checks before it runs, so something already shown costs no round. It gives up after 600
    // tries of 50 ms, which is 30 s of the engine's clock, and names what it waited for.
    void runUntil(std::string_view picture, const std::function<bool()>& isShown) {
        for (int tries = 0; !isShown(); ++tries) {
            if (tries == 600) throw std::runtime_error(fmt::format("{} does not show", picture));
            runFor(50ms);
        }
    }

    static void push(const std::string& key) {
        // Only the press is sent, with no release after it.
        SDL_Event event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDL_GetKeyFromName(key.c_str())}}};
        SDL_PushEvent(&event);
    }

    void press(const Words& keys) {
        for (const std::string& key : keys) {
            push(key);
            // Lets the game act on one key before the next arrives.
            runFor(60ms);
        }
    }

    // Starts the effect on a stage of its own within a timed round, so that whatever its first use
    // costs is counted, then runs rounds until it is over.
    template <class Effect>
    void play() {
        runRound([] {
            Node& stage = AppRun::local<Node>();
            stage.addToRoot();
            stage.setLevel(ABOVE_THE_ROOM);
            Effect::play(&stage);
        });
        // The question is asked between rounds and is not timed. One more round follows the answer
        // that the effect has ended.
        for (bool playing = true; playing; runRound()) m_engine.enter([&] { playing = Effect::isPlaying(); });
    }

private:
    // The folder comes first because the engine's settings are made from its path, and because it
    // must be removed last. The runtime likewise outlives the engine that was started with it.
    TempFolder m_home;
    Runtime m_runtime;
    platform::Engine m_engine;
    Slowest m_slowest;
    bool m_awake = false;
};

/// The cursor goes along the lowest rank and back. The pointer bobs above it, clear of the rows compared.
void measureKeys(TimedGame& game, const Desktop& desktop) {
    constexpr int ROWS = 50;
    std::vector<double> waits;
    for (const char* key : {"Right", "Left"}) {
        for (int step = 1; step < FILE_COUNT; ++step) {
            // The wait runs from pushing the key until the rows read back from the display differ
            // from this picture. The loop has no other end, so each key must really move the
            // cursor: nine files allow eight steps each way, 16 in all.
            const std::string before = desktop.bottomRows(ROWS);
            waits.push_back(bench::milliseconds([&] {
                TimedGame::push(key);
                while (desktop.bottomRows(ROWS) == before) game.runRound();
            }));
            // Whatever is left of this change must be over before the next picture is taken, or it
            // would pass for the answer to the next key.
            game.runFor(60ms);
        }
    }
    bench::reportAtMost("from a key to its effect on the display, worst of 16", std::ranges::max(waits), "ms",
                        TICK_MS);
    bench::note("  median", median(waits), "ms");
}

void reportTicks(TimedGame& game, std::string_view what) {
    const auto [work, frame, round] = game.takeSlowest();
    bench::reportAtMost(fmt::format("slowest tick: {}", what), work, "ms of cpu", TICK_MS);
    bench::reportAtMost("  slowest frame by the clock", frame, "ms", TICK_MS);
}

// Goes from the start to a room where it is the player's turn, waiting for a picture of each
// screen before pressing its keys. The names must match those of the scene letter for letter.
void enterComputerGame(TimedGame& game) {
    game.runUntilShown("chioce_ok_btn");
    game.press({"Return", "Down", "Down", "Return"});
    game.runUntilShown("console_title");
    game.press({"Return"});
    game.runUntilShown("down_turn");
    game.runFor(500ms);
}

bool isInMemory(const std::filesystem::path& folder) {
    struct statfs system {};
    // A folder that cannot be examined counts as in memory, so a missing /var/tmp leads to the
    // next choice too.
    return statfs(folder.c_str(), &system) != 0 || system.f_type == TMPFS_MAGIC ||
           system.f_type == RAMFS_MAGIC;
}

/// The game is saved after every move; that write must reach a disk, and the loop must not wait for it.
void measureSavedMoves() {
    std::filesystem::path disk = "/var/tmp";
    if (isInMemory(disk)) disk = std::filesystem::canonical("/proc/self/exe").parent_path();
    if (isInMemory(disk)) throw std::runtime_error("neither /var/tmp nor the build folder is on a disk");

    const TempFolder folder(disk);
    // A save of 2000 characters without the game shows what this disk itself takes, for comparison
    // with the tick.
    const std::filesystem::path file = folder.path() / "sample.store";
    const std::string contents(2000, 'x');
    const double direct = bench::medianMilliseconds(9, [&] { platform::replaceFile(file, contents); });

    TimedGame game(folder.path());
    enterComputerGame(game);
    // Forgets the ticks on the way to the room, so that only the moves are judged.
    game.takeSlowest();
    game.keepAwake(true);
    RedKeys red;
    // The mating move is left out, because the turn would not come back after it.
    for (const char* move : std::span(MATE).first(MATE.size() - 1)) {
        game.press(red.forMove(move));
        game.runUntilShown("down_turn");
    }
    bench::reportAtMost("slowest tick by the clock: moves, each saved to the disk", game.takeSlowest().round,
                        "ms", TICK_MS);
    bench::note(fmt::format("  one save that waits for the disk, median ({})", disk.string()), direct, "ms");
}

// Each "first" figure needs an effect that this game has not played before, so the order of the
// steps matters.
void measureGame(const Desktop& desktop) {
    TimedGame game;
    enterComputerGame(game);
    bench::note("slowest tick on the way to the room", game.takeSlowest().work, "ms of cpu");

    measureKeys(game, desktop);
    game.play<AnimCheck>();
    reportTicks(game, "first check");
    game.play<AnimJam>();
    reportTicks(game, "first stalemate");
    game.play<AnimTimeout>();
    reportTicks(game, "first time-out");

    // The cursor is back on the file where it began, after eight steps right and eight left.
    RedKeys red;
    for (const char* move : std::span(MATE).first(MATE.size() - 1)) {
        game.press(red.forMove(move));
        game.runUntilShown("down_turn");
    }
    reportTicks(game, "first hints, moves, capture and voices");
    game.press(red.forMove(MATE.back()));
    game.runUntilShown("account_result_img");
    game.runFor(1s);
    reportTicks(game, "first mate and account");
    // The peak is that of this whole program up to now, and it does not fall when a game ends.
    // That is why main runs this measurement before the other games inside this program.
    bench::reportAtMost("most resident after every effect", peakMegabytes(getpid()), "MB", MOST_MEGABYTES);
}

/// A server with far more announcements than anyone can read.
void measureAnnouncements() {
    HttpPeer api;
    // The login succeeds but names port 1 of this machine as the game server. The connection
    // fails, and the message awaited below shows that the start is over.
    api.serve("/chess_android/application/",
              {.body = R"({"flag":10000,"data":{"aUser":{"mid":7,"mnick":"guest","mtkey":"k",)"
                       R"("LadderServerDomain":"127.0.0.1","LadderServerPort":1}}})"});
    api.serve("/chess_android/application/?m=version", {.body = R"({"flag":40000})"});
    std::string notices = R"({"flag":10000,"ret":[)";
    for (int i = 0; i < 20'000; ++i) {
        // Doubled braces print as one. The first entry has no comma before it, and the handler
        // adds the closing brackets.
        notices += fmt::format(R"({}{{"ntitle":"{}","ncontent":"第{}条公告：欢迎来到大厅，祝您愉快！"}})",
                               i ? "," : "", i, i);
    }
    // They wait until the start is over, which is timed apart.
    std::atomic<bool> released = false;
    // The handler holds its answer back while the game's loop runs on the main thread, which is
    // why the flag is atomic.
    api.handle("/mobile/application/api.php", [&](const HttpPeer::Request&) {
        while (!released) std::this_thread::sleep_for(10ms);
        return HttpPeer::Reply{.body = notices + "]}"};
    });

    TimedGame game(std::filesystem::temp_directory_path(), api.url());
    game.runUntilRead("连接游戏大厅失败");
    game.runFor(1s);
    bench::note("slowest tick on the way to the hall", game.takeSlowest().work, "ms of cpu");
    released = true;
    // Only the first announcement contains this text; the eleventh, for instance, reads 第10条公告.
    game.runUntilRead("第0条公告");
    reportTicks(game, "20,000 announcements arrive and unroll");
}

}  // namespace
}  // namespace xq::test

int main() {
    xq::test::measureStart();
    xq::test::measureWaitingRoom();
    const xq::test::Desktop desktop(xq::test::TELEVISION);
    // SDL reads these variables when it starts up, so they must be set before the first TimedGame.
    // The dummy driver lets the sound code run without a sound device.
    setenv("DISPLAY", desktop.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    xq::test::measureGame(desktop);
    xq::test::measureSavedMoves();
    xq::test::measureAnnouncements();
}
