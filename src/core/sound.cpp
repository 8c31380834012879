/*
 * Forwards music and effect calls to the engine's audio service and keeps no state of its own.
 * Music is controlled without an id, as a single track, while a started effect is stopped by the
 * id it was given.
 */
#include "core/sound.h"

#include <string>

#include "core/engine_access.h"

namespace xq {

void Sound::preloadMusic(std::string_view file) {
    engine().audio().preloadMusic(std::string(file));
}

void Sound::playMusic(std::string_view file, bool loop) {
    engine().audio().playMusic(std::string(file), loop);
}

void Sound::stopMusic(bool unload) {
    engine().audio().stopMusic(unload);
}

void Sound::pauseMusic() {
    engine().audio().pauseMusic();
}

void Sound::resumeMusic() {
    engine().audio().resumeMusic();
}

bool Sound::isMusicPlaying() {
    // True only in the Playing state, so paused music counts as not playing.
    return engine().audio().musicState() == platform::MusicState::Playing;
}

double Sound::getMusicVolume() {
    return engine().audio().musicVolume();
}

// Music and effects share the same upper limit, so their volumes are on one scale.
double Sound::getMusicMaxVolume() {
    return platform::Audio::kMaxVolume;
}

void Sound::setMusicVolume(double volume) {
    engine().audio().setMusicVolume(volume);
}

void Sound::preloadEffect(std::string_view file) {
    engine().audio().preloadEffect(std::string(file));
}

void Sound::unloadEffect(std::string_view file) {
    engine().audio().unloadEffect(std::string(file));
}

// The returned id is the one stopEffect takes; preloading and unloading go by file name instead.
int Sound::playEffect(std::string_view file, bool loop) {
    return engine().audio().playEffect(std::string(file), loop);
}

void Sound::stopEffect(int id) {
    engine().audio().stopEffect(id);
}

double Sound::getEffectVolume() {
    return engine().audio().effectVolume();
}

double Sound::getEffectMaxVolume() {
    return platform::Audio::kMaxVolume;
}

void Sound::setEffectVolume(double volume) {
    engine().audio().setEffectVolume(volume);
}

}  // namespace xq
