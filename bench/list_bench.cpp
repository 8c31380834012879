#include <numeric>
#include <string>
#include <vector>

#include "report.h"
#include "support/test_app.h"
#include "ui/list_view.h"
#include "ui/text.h"

namespace {

using namespace xq;

constexpr Rect BOX{400, 200, 1000, 600};
constexpr double ROW_HEIGHT = 60;
constexpr double STEP = 25;
constexpr int STEPS_EACH_WAY = 20;

class Row : public Text {
public:
    // Every text is as long as every other, so that only the length of the list differs.
    explicit Row(int number)
        : Text(fmt::format("第 {:06} 行", number), {BOX.width, ROW_HEIGHT},
               {.fontSize = 40, .color = kWhite}) {}
};

/// A list that a finger holds in the middle of its rows.
class HeldList {
public:
    explicit HeldList(int rows) {
        std::vector<int> numbers(rows);
        std::iota(numbers.begin(), numbers.end(), 1);
        m_app.run([&] {
            auto& list = AppRun::emplace<ListView>(makeOwned<Adapter<Row, int>>(std::move(numbers)), BOX);
            list.addToRoot();
            list.getScroller().setOffset(-rows / 2 * ROW_HEIGHT);
        });
        m_app.touch(kFingerDown, m_finger);
    }

    /// Drags up and back again, and answers the microseconds of one step.
    double timeStep(bool painted) {
        const double time = bench::milliseconds([&] {
            for (int step = 0; step < 2 * STEPS_EACH_WAY; ++step) {
                m_finger.y += step < STEPS_EACH_WAY ? -STEP : STEP;
                m_app.touch(kFingerMove, m_finger);
                if (painted) m_app.engine().paint();
            }
        });
        return time * 1000 / (2 * STEPS_EACH_WAY);
    }

private:
    test::TestApp m_app;
    Point m_finger{BOX.center().x, BOX.y + BOX.height - 10};
};

double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

void compare(HeldList& shortList, HeldList& longList, bool painted) {
    // In turns, so that a change in the machine's load meets both.
    std::vector<double> shortTimes;
    std::vector<double> longTimes;
    for (int round = 0; round < 31; ++round) {
        shortTimes.push_back(shortList.timeStep(painted));
        longTimes.push_back(longList.timeStep(painted));
    }
    const std::string what = painted ? "list: scroll step and its frame" : "list: scroll step";
    bench::note(what + ", 100 rows", median(shortTimes), "us");
    bench::note(what + ", 100,000 rows", median(longTimes), "us");
    bench::reportAtMost(what + ", long to short", median(longTimes) / median(shortTimes), "times", 2);
}

}  // namespace

int main() {
    HeldList shortList(100);
    HeldList longList(100'000);
    compare(shortList, longList, false);
    compare(shortList, longList, true);
}
