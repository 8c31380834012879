#pragma once

#include <optional>

#include "base/callback.h"
#include "core/anim.h"
#include "core/duration.h"

namespace xq {

/// Calls back at the engine's ticks. Starting it replaces what it was waiting for, and destroying it stops
/// it. The callback may stop, restart or destroy the timer.
///
///     m_countdown.every(1s, {this, &LoadingDialog::countDown});
class Timer {
public:
    void once(Millis delay, Callback<void()> callback);

    /// The callback may take the number of the period: 1, 2, 3...
    void every(Millis period, AnimBase::Listener callback);
    void eachTick(AnimBase::Listener callback);

    void stop() { m_anim.reset(); }

    /// A `once` has stopped running by the time it calls back.
    bool isRunning() const { return m_anim.has_value(); }

private:
    std::optional<AnimInt> m_anim;
};

}  // namespace xq
