#include "core/timer.h"

namespace xq {

void Timer::once(Millis delay, Callback<void()> callback) {
    // Capturing this is safe: the value, and with it the listener, ends with the timer.
    const auto fire = [this, callback = std::move(callback)] {
        stop();
        callback();
    };
    m_anim.emplace(kAnimNormal, 0, 1, delay).setEvent(AnimBase::Listener::unowned(fire));
}

void Timer::every(Millis period, AnimBase::Listener callback) {
    m_anim.emplace(kAnimRepeat, 0, 1, period).setEvent(std::move(callback));
}

void Timer::eachTick(AnimBase::Listener callback) {
    // A value reports at most once a tick, however short its period.
    every(1ms, std::move(callback));
}

}  // namespace xq
