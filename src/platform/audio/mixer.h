#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/worker.h"

namespace xq::platform {

/// The sound device. Opening it and decoding a file take longer than a tick, so every request is carried
/// out, in order, on a thread of its own. Without a device the requests are dropped.
class Mixer {
public:
    using Path = std::filesystem::path;

    Mixer();
    ~Mixer();

    void loadMusic(const Path& file);
    void playMusic(const Path& file, bool loop);
    void stopMusic(bool unload);
    void pauseMusic(bool paused);
    void setMusicVolume(double volume);
    /// The device has carried out every request and has no music.
    bool hasRunOutOfMusic() const;

    void loadEffect(const Path& file);
    void unloadEffect(const Path& file);
    void playEffect(const Path& file, bool loop, int id);
    void stopEffect(int id);
    void setEffectVolume(double volume);

private:
    class Device;

    void request(std::function<void(Device&)> work);

    std::unique_ptr<Device> m_device;
    std::atomic<bool> m_open = false;
    std::atomic<int> m_pending = 0;
    std::optional<Worker> m_worker;
};

}  // namespace xq::platform
