#pragma once

#include <string_view>

namespace xq {

/// The engine's audio: one music at a time and any number of effects, by file name. Volumes run from 0 to 1.
/// Most callers want `SoundManager`.
class Sound {
public:
    Sound() = delete;

    static void preloadMusic(std::string_view file);
    static void playMusic(std::string_view file, bool loop);
    static void stopMusic(bool unload);
    static void pauseMusic();
    static void resumeMusic();
    static bool isMusicPlaying();
    static double getMusicVolume();
    static double getMusicMaxVolume();
    static void setMusicVolume(double volume);

    static void preloadEffect(std::string_view file);
    static void unloadEffect(std::string_view file);
    /// Returns the id that `stopEffect` takes.
    static int playEffect(std::string_view file, bool loop);
    static void stopEffect(int id = 0);
    static double getEffectVolume();
    static double getEffectMaxVolume();
    static void setEffectVolume(double volume);
};

}  // namespace xq
