/*
 * Writes the local hours and minutes into a text at the start and on each timer tick.
 */
#include "screens/room/wall_clock.h"

#include <ctime>

#include <fmt/core.h>

#include "core/system.h"

namespace xq {

void WallClock::startTime() {
    timeRun();
    m_timeAnim.every(1s, {this, &WallClock::timeRun});
}

void WallClock::timeRun() {
    const std::time_t now = std::chrono::system_clock::to_time_t(System::getWallClock());
    std::tm local{};
    localtime_r(&now, &local);
    // At 09:05:07 this gives "09 05", a second later "09:05".
    const char separator = local.tm_sec % 2 == 0 ? ':' : ' ';
    m_room_time_text.setText(fmt::format("{:02}{}{:02}", local.tm_hour, separator, local.tm_min));
}

}  // namespace xq
