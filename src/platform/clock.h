#pragma once

#include <chrono>

namespace xq::platform {

/// The app's two clocks. They follow the system's, or stand still between calls of `step`.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;
    using WallTime = std::chrono::system_clock::time_point;

    explicit Clock(bool handStepped) : m_handStepped(handStepped) {}

    /// The time since the engine was made. It never goes back.
    Duration elapsed() const {
        return m_handStepped ? m_stepped : std::chrono::steady_clock::now() - m_start;
    }
    double seconds() const { return std::chrono::duration<double>(elapsed()).count(); }

    /// The time of day. It may jump either way.
    WallTime wall() const {
        return m_handStepped ? m_wallStart + m_stepped : std::chrono::system_clock::now();
    }

    // Only a hand-stepped clock heeds these.
    void step(Duration time) { m_stepped += time; }
    void setWall(WallTime time) { m_wallStart = time - m_stepped; }

private:
    bool m_handStepped;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    WallTime m_wallStart = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    Duration m_stepped{};
};

}  // namespace xq::platform
