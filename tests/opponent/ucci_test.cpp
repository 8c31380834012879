/*
 * Feeds UCCI command lines to a Ucci object and compares everything it writes with the expected
 * answers. answersTo builds a new object per call, hands it the lines in order and waits until it
 * is idle before the output is looked at, so the cases share no state. Further lines are taken
 * while a search is running, which lets a test send "stop" or "quit" after a search that would not
 * end by itself.
 */
#include "opponent/ucci.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace xq::opponent {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

using Lines = std::vector<std::string>;

const std::string START = "position fen " + std::string(Postion::STANDARD_FEN);
// Using this up within the two minutes of answersTo would take over eight billion nodes a second,
// so a stop, a quit or another "go" has to end the search.
const std::string ENDLESS = "go nodes 999999999999";
const auto INFO = MatchesRegex("info depth [0-9]+ score -?[0-9]+ nodes [0-9]+ time [0-9]+");
const auto BEST_MOVE = MatchesRegex("bestmove [a-i][0-9][a-i][0-9]");

Lines answersTo(const Lines& input, int seed = 0) {
    // Declared before ucci, so it outlives the object whose callback refers to it.
    Lines output;
    Ucci ucci([&](std::string_view line) { output.emplace_back(line); }, seed, 12);
    for (const std::string& line : input) EXPECT_EQ(ucci.handle(line), line != "quit");
    EXPECT_TRUE(ucci.waitUntilIdle(std::chrono::minutes(2)));
    return output;
}

TEST(Ucci, IntroducesItselfAndIgnoresWhatItDoesNotKnow) {
    EXPECT_THAT(answersTo({"ucci", " isready\r"}),
                ElementsAre(StartsWith("id name "), StartsWith("option "), "ucciok", "readyok"));
    // "gopher" begins with "go", so commands have to be matched as whole words.
    EXPECT_THAT(answersTo({"", "\t", "gopher", "stop", "setoption", "setoption randomness huge", "\xff\xfe"}),
                IsEmpty());
}

TEST(Ucci, SearchesThePositionAfterTheMoves) {
    // The cannon takes the knight on b9 and the rook beside it takes back.
    EXPECT_THAT(answersTo({START + " moves b2b9", "go nodes 1296"}),
                ElementsAre(AllOf(INFO, HasSubstr(" nodes 1296 ")), "bestmove a9b9"));
    // Black is mated: the rook on a9 gives check and covers e9, the one on a8 covers d8. The info
    // line comes all the same.
    EXPECT_THAT(answersTo({"position fen R2k5/R8/9/9/9/9/9/9/9/5K3/ b", "go nodes 216"}),
                ElementsAre(INFO, "nobestmove"));
}

TEST(Ucci, TheRandomnessOptionIsObeyed) {
    const auto varies = [](const Lines& input) {
        // Seeds 1 to 19 are held against seed 0 by their last line alone, since info lines carry a
        // time that differs anyway.
        for (int seed = 1; seed < 20; ++seed) {
            if (answersTo(input, seed).back() != answersTo(input, 0).back()) return true;
        }
        return false;
    };
    EXPECT_TRUE(varies({"setoption randomness medium", "go nodes 1296"}));
    EXPECT_FALSE(varies({"setoption randomness medium", "setoption randomness none", "go nodes 1296"}));
}

TEST(Ucci, EveryGoGetsOneAnswer) {
    // The second "go" ends the first search, whose answer comes before the second's; the last
    // "stop" finds nothing running.
    EXPECT_THAT(answersTo({ENDLESS, "isready", ENDLESS, "stop", "stop"}),
                ElementsAre("readyok", INFO, BEST_MOVE, INFO, BEST_MOVE));
    EXPECT_THAT(answersTo({ENDLESS, "quit"}), ElementsAre(INFO, BEST_MOVE));
    EXPECT_THAT(answersTo({"go nodes -1", "stop"}), ElementsAre(StartsWith("info string "), INFO, BEST_MOVE));
}

TEST(Ucci, AStopDoesNotReachTheNextSearch) {
    // A stop request that outlived its search would cut the second one short of 5000 nodes.
    EXPECT_THAT(answersTo({ENDLESS, "stop", "go nodes 5000"}),
                ElementsAre(INFO, BEST_MOVE, HasSubstr(" nodes 5000 "), BEST_MOVE));
}

TEST(Ucci, CountsMoveSequences) {
    const auto complaint = StartsWith("info string ");
    // Depth 0 counts the position itself, hence 1.
    EXPECT_THAT(answersTo({START, "perft 2", "perft 0", "perft 99", "perft"}),
                ElementsAre("nodes 1920", "nodes 1", complaint, complaint));
}

TEST(Ucci, ABadPositionIsExplainedAndHasNoMove) {
    const std::pair<std::string, std::string> cases[] = {
        {"position", "fen"},
        {"position fen moves h2e2", "missing"},
        {"position fen 3k5/9/4K4 w", "ten rows"},
        {"position fen 3k6/9/9/9/9/9/9/9/9/4K4 w", "nine points"},
        {"position fen 3kq4/9/9/9/9/9/9/9/9/4K4 w", "unknown letter"},
        {"position fen 3k5/9/9/9/9/9/9/9/9/4K4 x", "side to move"},
        {"position fen 9/9/9/9/9/9/9/9/9/4K4 w", "black has no king"},
        {"position fen 3k5/9/9/9/9/9/9/9/9/RRR1K4 w", "red has too many rooks"},
        {"position fen 4K4/9/9/9/9/9/9/9/9/3k5 w", "red king stands off"},
        {"position fen 3ka4/9/9/9/9/9/9/9/9/4K4 w", "black advisor stands off"},
        {"position fen 3k5/9/9/9/9/9/9/2B6/9/4K4 w", "red elephant stands off"},
        {"position fen 3k5/9/9/9/9/9/1P7/9/9/4K4 w", "red pawn stands off"},
        {"position fen 4k4/9/9/9/9/9/9/9/9/4K4 w", "in check"},
        {START + " moves h2e2 h2e2", "move 2, h2e2, is illegal"},
        {"position fen 3k5/9/9/9/9/9/9/9/9/4K4 w moves e0d0", "move 1, e0d0, is illegal"},
        {START + " moves bestmove", "move 1 "},
    };
    for (const auto& [line, fault] : cases) {
        // The board takes any line that holds "bestmove" for an answer.
        const auto complaint =
            AllOf(StartsWith("info string "), HasSubstr(fault), Not(HasSubstr("bestmove")));
        // A refused position leaves nothing to move in, so "go" answers "nobestmove" until a good
        // position arrives.
        EXPECT_THAT(answersTo({line, "go nodes 216", START, "go nodes 216"}),
                    ElementsAre(complaint, INFO, "nobestmove", INFO, BEST_MOVE))
            << line;
    }
}

}  // namespace
}  // namespace xq::opponent
