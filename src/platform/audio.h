#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace xq::platform {

class Mixer;

enum class MusicState { Stopped, Playing, Paused };

/// One music at a time and any number of effects, named by their files among the assets. No call waits for
/// a file or the device, and all of them work, silently, without either. Volumes run from 0 to 1.
class Audio {
public:
    static constexpr double kMaxVolume = 1;

    /// With `audible` false no device is opened, and the effects are noted instead.
    Audio(std::filesystem::path folder, bool audible);
    ~Audio();

    void preloadMusic(const std::string& file);
    void playMusic(const std::string& file, bool loop);
    void stopMusic(bool unload);
    void pauseMusic();
    void resumeMusic();
    MusicState musicState() const;
    /// The file that is playing or paused, else "".
    std::string music() const;
    double musicVolume() const { return m_musicVolume; }
    void setMusicVolume(double volume);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    /// Yields an id, never 0, for `stopEffect`.
    int playEffect(const std::string& file, bool loop);
    void stopEffect(int id);
    double effectVolume() const { return m_effectVolume; }
    void setEffectVolume(double volume);

    /// The files of the effects played while not audible, the oldest first.
    const std::vector<std::string>& playedEffects() const { return m_played; }
    void forgetPlayedEffects() { m_played.clear(); }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<Mixer> m_mixer;
    std::string m_music;
    MusicState m_musicState = MusicState::Stopped;
    double m_musicVolume = kMaxVolume;
    double m_effectVolume = kMaxVolume;
    int m_lastEffect = 0;
    std::vector<std::string> m_played;
};

}  // namespace xq::platform
