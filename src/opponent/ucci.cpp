/*
 * Turns lines of text into engine actions and answers with lines of text. Most commands are
 * carried out at once on the calling thread, but `go` hands its search to the worker, with copies
 * of the position and the settings, so that a `stop` can still be heard. Both threads write
 * through `say`, whose lock keeps their lines from mixing. Faulty input is reported as an info
 * string or passed over, and does not end the session.
 */
#include "opponent/ucci.h"

#include <array>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "base/game_config.h"
#include "base/text.h"
#include "rules/notation.h"
#include "rules/perft.h"

namespace xq::opponent {
namespace {

/// For a `go` that names no limit: it is owed an answer all the same.
constexpr std::uint64_t DEFAULT_NODES = 1'000'000;

/// Counting cannot be stopped, and one ply more would take hours.
constexpr int MAX_PERFT_DEPTH = 6;

// The names must agree with the option line that `introduce` sends.
constexpr std::array<std::pair<std::string_view, Randomness>, 3> RANDOMNESS_NAMES = {
    {{"none", Randomness::None}, {"small", Randomness::Small}, {"medium", Randomness::Medium}}};

// The words are views into `line` and must not outlive its text. An empty or blank line gives no
// words.
std::vector<std::string_view> splitWords(std::string_view line) {
    constexpr std::string_view BLANKS = " \t\r\n";
    std::vector<std::string_view> words;
    for (std::size_t start = line.find_first_not_of(BLANKS); start != std::string_view::npos;) {
        const std::size_t end = line.find_first_of(BLANKS, start);
        // For the last word `end` is npos: `substr` then cuts at the end of the line, and the next
        // search, from npos, finds nothing and ends the loop.
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(BLANKS, end);
    }
    return words;
}

}  // namespace

Ucci::Ucci(Output output, std::uint32_t seed, int tableBits)
    : m_output(std::move(output)), m_engine(seed, tableBits) {}

bool Ucci::handle(std::string_view line) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) return true;

    const std::string_view command = words.front();
    const Words arguments = Words(words).subspan(1);
    // An unknown command matches none of these and is passed over in silence.
    if (command == "ucci") introduce();
    if (command == "isready") say("readyok");
    if (command == "setoption") setOption(arguments);
    if (command == "position") setPosition(arguments);
    if (command == "go") go(arguments);
    if (command == "perft") countMoves(arguments);
    // This reaches the searches posted so far, running or waiting. A later `go` is not affected.
    if (command == "stop" || command == "quit") m_worker.stopJobs();
    return command != "quit";
}

void Ucci::introduce() {
    say(fmt::format("id name xiangqi-engine {}", VERSIONS));
    say("option randomness type combo var none var small var medium default none");
    say("ucciok");
}

// Takes exactly two words, as in `randomness small`; anything else leaves the setting alone. A
// change counts from the next `go`, since a posted request has its own copy.
void Ucci::setOption(Words words) {
    if (words.size() != 2 || words[0] != "randomness") return;
    for (const auto& [name, randomness] : RANDOMNESS_NAMES) {
        if (words[1] == name) m_randomness = randomness;
    }
}

void Ucci::setPosition(Words words) {
    // `setUp` fills a fresh position in place, so nothing of the last one can leak into it. After
    // a fault, whatever it left there is dropped.
    if (const auto fault = setUp(m_position.emplace(), words)) {
        m_position.reset();
        complain(*fault);
    }
}

void Ucci::go(Words words) {
    const bool limited = words.size() >= 2 && words[0] == "nodes";
    // `go nodes 5000` searches 5000 nodes, while `go`, `go depth 8` and `go nodes x` complain and
    // fall back to the default.
    const auto nodes = limited ? parseNumber<std::uint64_t>(words[1]) : std::nullopt;
    if (!nodes) complain(fmt::format("go takes a number of nodes; searching {}", DEFAULT_NODES));

    const SearchRequest request{nodes.value_or(DEFAULT_NODES), m_randomness};
    // The position is captured by value, because the next `position` may replace `m_position`
    // while this search waits or runs.
    m_worker.post([this, position = m_position, request](const std::stop_token& stop) {
        answer(position, request, stop);
    });
}

// Counts on the calling thread, so the next line is not heard until it is done; hence the limit on
// the depth.
void Ucci::countMoves(Words words) {
    const std::optional<int> depth = words.empty() ? std::nullopt : parseNumber(words[0]);
    if (!depth || *depth < 0 || *depth > MAX_PERFT_DEPTH) {
        return complain(fmt::format("perft takes a depth from 0 to {}", MAX_PERFT_DEPTH));
    }
    if (!m_position) return complain("no position is set");
    say(fmt::format("nodes {}", perft(*m_position, *depth)));
}

// Runs on the worker. Without a position the engine is not asked, and a default result is reported
// so that the `go` is still answered.
void Ucci::answer(const std::optional<Postion>& position, const SearchRequest& request,
                  const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const SearchResult result = position ? m_engine.search(*position, request, stop) : SearchResult{};
    const auto time = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);

    say(fmt::format("info depth {} score {} nodes {} time {}", result.depth, result.score, result.nodes,
                    time.count()));
    // The lock is free between the two lines, so a reply from the other thread, such as `readyok`,
    // may come between them.
    say(result.move ? "bestmove " + toIccs(*result.move) : "nobestmove");
}

void Ucci::complain(std::string_view fault) {
    say(fmt::format("info string {}", fault));
}

void Ucci::say(std::string_view line) {
    const std::scoped_lock lock(m_outputMutex);
    m_output(line);
}

}  // namespace xq::opponent
