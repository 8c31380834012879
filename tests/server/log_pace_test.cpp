#include "server/log_pace.h"

#include <gmock/gmock.h>

namespace xq::server {
namespace {

using namespace std::literals;
using testing::ElementsAre;

class Pacing : public testing::Test {
protected:
    void drop(std::string_view from, Duration after = {}) {
        now += after;
        pace.write(log::Level::Info, DROPPED, fmt::format("Dropped {}", from), now);
    }

    static constexpr std::string_view DROPPED = "Dropped {}";
    Instant now;
    std::vector<std::string> lines;
    LogPace pace{[this](log::Level, const std::string& line) { lines.push_back(line); }};
};

TEST_F(Pacing, AFloodGivesOneLineASecondThatCountsTheRest) {
    drop("a");
    for (int more = 0; more < 999; ++more) drop("b", 1ms);
    pace.flush(now);
    EXPECT_THAT(lines, ElementsAre("Dropped a"));

    // The line that tells of them opens the next second.
    drop("c", 1ms);
    EXPECT_THAT(lines, ElementsAre("Dropped a", "Dropped b (and 998 more like it in 1.0 s)"));
    pace.flush(now + 999ms);
    EXPECT_EQ(lines.size(), 2);
    pace.flush(now + 1s);
    EXPECT_EQ(lines.back(), "Dropped c");

    // After a quiet second the first comes at once.
    drop("d", 3s);
    EXPECT_EQ(lines.back(), "Dropped d");
}

TEST_F(Pacing, ALoneLineIsWrittenAtOnceAndAnotherKindHasItsOwnSecond) {
    drop("a");
    pace.write(log::Level::Error, "Cannot {}", "Cannot answer", now);
    drop("b", 1s);
    EXPECT_THAT(lines, ElementsAre("Dropped a", "Cannot answer", "Dropped b"));

    // One left out is written as it was.
    drop("c", 10ms);
    pace.flush(now + 1s);
    EXPECT_THAT(lines, ElementsAre("Dropped a", "Cannot answer", "Dropped b", "Dropped c"));
}

}  // namespace
}  // namespace xq::server
