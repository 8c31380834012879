#pragma once

#include <optional>

#include "core/timer.h"
#include "core/touch.h"

namespace xq {

/// The vertical motion of content behind a frame: it follows a drag, flings on after it, and rebounds from
/// the ends. It draws nothing. The offset is that of the content's top from the frame's, so scrolling towards
/// the end makes it negative. Speeds are in pixels per tick.
class Scroller : public Object {
public:
    struct Report {
        ScrollerStatus status = kScrollerStatusStop;
        double step = 0;
        double offset = 0;

        bool operator==(const Report&) const = default;
    };

    static constexpr int s_flippingFrames = 20;
    /// From a drag's pixels per second to a fling's per tick.
    static constexpr double s_flippingSpeedFactor = 0.01;
    /// How far past an end a fling may aim, in frame heights.
    static constexpr double s_flippingOverFactor = 0.3;
    static constexpr int s_reboundFrames = 20;

    /// For the scrollers that are made from now on.
    static void setDefaultFlippingFrames(int frames);
    static void setDefaultFlippingSpeedFactor(double factor);
    static void setDefaultFlippingOverFactor(double factor);
    static void setDefaultReboundFrames(int frames);

    Scroller(double frameHeight, double contentHeight);

    void setScrollCallback(Callback<void(const Report&)> listener) { m_onScrollFunc = std::move(listener); }
    void onEventTouch(const TouchEvent& touch);
    /// Ends a fling or a rebound where it is, without a report.
    void stop() { m_motion.stop(); }
    bool isMoving() const { return m_motion.isRunning(); }

    /// These neither clamp nor report.
    void setOffset(double offset) { m_offset = offset; }
    void setHeight(double frameHeight) { m_height = frameHeight; }
    void setMaxHeight(double contentHeight) { m_maxHeight = contentHeight; }

    double getOffset() const { return m_offset; }
    /// The offset at which the content's end meets the frame's; 0 for content that fits.
    double getBottomLimit() const;
    /// The offset, or the end that it has passed.
    double nearestInRange() const;

    void setFlippingFrames(int frames) { m_tuning.flippingFrames = frames; }
    void setFlippingSpeedFactor(double factor) { m_tuning.flippingSpeedFactor = factor; }
    void setFlippingOverFactor(double factor) { m_tuning.flippingOverFactor = factor; }
    void setReboundFrames(int frames) { m_tuning.reboundFrames = frames; }

private:
    struct Tuning {
        int flippingFrames = s_flippingFrames;
        double flippingSpeedFactor = s_flippingSpeedFactor;
        double flippingOverFactor = s_flippingOverFactor;
        int reboundFrames = s_reboundFrames;
    };

    struct Press {
        double startY;
        double lastY;
        Seconds startTime;
    };

    double overshoot() const { return m_offset - nearestInRange(); }
    bool checkOverstep() const { return overshoot() != 0; }
    bool checkFlipOver() const;

    void release(const Press& press, double lastStep);
    void addFlipping(double speed);
    void onFlippingTimer();
    void addRebound();
    void onReboundTimer();
    void launch(double travel, int frames, void (Scroller::*onTick)());
    bool slowDown();
    void changeStatusAndCallBack(ScrollerStatus status, double step);

    Tuning m_tuning;
    double m_height;
    double m_maxHeight;
    double m_offset = 0;
    ScrollerStatus m_status = kScrollerStatusStop;
    std::optional<Press> m_press;

    // A fling and a rebound never run together.
    Timer m_motion;
    double m_speed = 0;
    double m_acceleration = 0;
    int m_ticksLeft = 0;

    Callback<void(const Report&)> m_onScrollFunc;
};

}  // namespace xq
