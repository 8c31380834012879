/*
 * Works out, for each place on a line and each pattern of occupied points, the two nearest stops
 * either way, which `Cells::sights` then looks up.
 */
#include "rules/cells.h"

namespace xq {

constexpr Cells::StopTable Cells::makeStopTable() {
    StopTable table{};
    for (int place = 0; place < LINE_LENGTH; ++place) {
        for (int line = 0; line < 1 << LINE_LENGTH; ++line) {
            const auto nextStop = [line](int from, int step) {
                int at = from + step;
                while (at >= 0 && at < LINE_LENGTH && (line >> at & 1) == 0) at += step;
                return at;
            };
            const auto coordinate = [](int at) { return static_cast<std::uint8_t>(MARGIN + at); };
            const int back = nextStop(place, -1);
            const int on = nextStop(place, 1);
            // Nearest stop first, as `Sight` expects. Past the low end the stops are -1 and -2,
            // which `MARGIN` turns into 2 and 1, still valid coordinates.
            table[place][line] =
                std::bit_cast<Stops>(std::array{coordinate(back), coordinate(nextStop(back, -1)),
                                                coordinate(on), coordinate(nextStop(on, 1))});
        }
    }
    return table;
}

constinit const Cells::StopTable Cells::STOPS = makeStopTable();

}  // namespace xq
