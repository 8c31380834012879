/*
 * Counts all move sequences of five plies from the standard position, exits with 1 if the number
 * is wrong, and otherwise reports the processor time.
 */
#include "report.h"
#include "rules/perft.h"
#include "rules/postion.h"

int main() {
    constexpr std::uint64_t EXPECTED = 133'312'995;
    xq::Postion position(xq::Postion::STANDARD_FEN);
    std::uint64_t counted = 0;
    const double seconds = xq::bench::processorSeconds([&] { counted = xq::perft(position, 5); });
    if (counted != EXPECTED) {
        fmt::print("perft 5 counted {} sequences instead of {}\n", counted, EXPECTED);
        return 1;
    }
    xq::bench::reportAtMost("perft 5 from the start", seconds, "s", 10);
}
