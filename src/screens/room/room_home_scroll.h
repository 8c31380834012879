#pragma once

#include <optional>
#include <string_view>

#include "core/timer.h"
#include "ui/image.h"
#include "ui/text.h"

namespace xq {

/// The panel at the top edge that tells that the opponent is away, and how much longer the server waits. It
/// fades in, slides into place and counts down, and leaves the way it came.
class RoomHomeScroll : public Image {
public:
    RoomHomeScroll();

    /// Does nothing while the panel is open. It closes by itself after `time`, 90 seconds by default.
    void play(std::string_view msg, std::optional<int> time);
    void close();
    /// Closes at once.
    void deleteAll();

private:
    void onAlpha();
    void endAlpha();
    void onScroll();
    void endScroll();
    void stopMoving();
    void countDown();
    void showTime(int seconds);

    Text& m_text;
    Text& m_time_text;
    bool m_open = false;
    int m_time = 0;
    Seconds m_sTime{};  ///< when the countdown began
    Timer m_motion;
    Timer m_timeAnim;
};

}  // namespace xq
