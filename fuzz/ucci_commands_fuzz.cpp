// Lines into the engine. Every "go" must get one answer, and one that the rules allow.

#include <algorithm>

#include "base/text.h"
#include "opponent/ucci.h"
#include "rules/notation.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

using namespace std::chrono_literals;

constexpr int TABLE_BITS = 10;
// Each further ply multiplies the moves that perft has to count, so deeper counts never reach the
// engine.
constexpr int MOST_PERFT_DEPTH = 2;
constexpr std::string_view BEST_MOVE = "bestmove ";

// Works on a copy, since tabs and carriage returns become spaces before the split. Runs of spaces
// then leave empty words, which are dropped, so a blank line gives no words at all.
std::vector<std::string> wordsOf(std::string line) {
    std::ranges::replace_if(
        line, [](char letter) { return letter == '\t' || letter == '\r'; }, ' ');
    std::vector<std::string> words = split_string(line, ' ');
    std::erase(words, "");
    return words;
}

bool isSlowCount(const std::vector<std::string>& words) {
    // An argument that is no number compares as less than the limit, so "perft x" still goes to
    // the engine.
    return words.size() > 1 && words[0] == "perft" && parseNumber(words[1]) > MOST_PERFT_DEPTH;
}

std::optional<Postion> positionOf(const std::vector<std::string>& words) {
    // Skips the command itself, so `words` must not be empty.
    const std::vector<std::string_view> arguments(words.begin() + 1, words.end());
    Postion position;
    // A result that tests true means that the arguments were refused, and then there is no
    // position.
    return opponent::setUp(position, arguments) ? std::nullopt : std::optional(position);
}

bool allows(Postion position, PackedMove mv) {
    // The order matters: the loop is looked for in the position after the move, which `makeMove`
    // changes in this copy only.
    return position.legalMove(mv) && position.makeMove(mv) && !position.checkLoop();
}

void checkAnswer(std::string_view answer, const std::optional<Postion>& position) {
    // Without a position the list is empty, so "nobestmove" passes and every move fails at the
    // count, before `*position` is read.
    const MoveList moves = position ? position->generateMoves() : MoveList();
    const auto isAllowed = [&](PackedMove mv) { return allows(*position, mv); };
    if (answer == "nobestmove") {
        return require(std::ranges::none_of(moves, isAllowed), "the engine moves when it can");
    }
    const std::optional<PackedMove> mv = fromIccs(answer.substr(BEST_MOVE.size()));
    require(mv && std::ranges::count(moves, *mv) == 1 && Postion(*position).makeMove(*mv),
            "the engine's move is legal");
    // A move that closes a forbidden loop is accepted only when no other move avoids one.
    require(isAllowed(*mv) || std::ranges::none_of(moves, isAllowed), "the engine avoids a long chase");
}

}  // namespace

bool run(std::string_view input) {
    // Holds the position of each "go" in order, so that entry N belongs to answer N.
    std::vector<std::optional<Postion>> searched;
    std::vector<std::string> answers;
    const auto hear = [&answers](std::string_view line) {
        require(line.find('\n') == line.npos, "a line is one line");
        // The board takes any line with this word for an answer, so no complaint may echo it.
        if (line.find("bestmove") != line.npos) answers.emplace_back(line);
    };
    {
        opponent::Ucci engine(hear, 1, TABLE_BITS);
        std::optional<Postion> position(Postion::STANDARD_FEN);
        for (const std::string& line : split_string(input, '\n')) {
            const std::vector<std::string> words = wordsOf(line);
            if (isSlowCount(words)) continue;
            // The line that ends the session is not recorded, so it owes no answer.
            if (!engine.handle(line)) break;
            if (words.empty()) continue;
            if (words[0] == "position") position = positionOf(words);
            if (words[0] == "go") searched.push_back(position);
        }
        // Whatever is still searching then is stopped, and owes its answer all the same.
        engine.waitUntilIdle(10ms);
    }

    // Equal counts also keep the index below within both lists.
    require(answers.size() == searched.size(), "every go gets one answer");
    for (std::size_t index = 0; index < answers.size(); ++index) checkAnswer(answers[index], searched[index]);
    return !searched.empty() && searched.back();
}

std::vector<std::string> seeds() {
    const std::string start = "position fen " + std::string(Postion::STANDARD_FEN);
    return {"ucci\nisready\nsetoption randomness medium\nperft 1\ngo nodes 216\nstop\nquit\n",
            start + " moves h2e2 a9a8 e2e6 a8a7 b2b4 a7a8\ngo nodes 999\n",
            "position fen 3k5/9/9/9/9/9/9/9/9/R3K4 w moves a0a9 d9d8 a9a8 d8d9 a8a9 d9d8 a9a8 d8d9\n"
            "setoption randomness small\ngo nodes 500\n",
            "position fen 2bak4/4a4/4c4/9/2n6/6N2/4p4/4B4/4C4/3AK4 b\ngo\nstop\ngo nodes 999\n"};
}

}  // namespace xq::fuzz
