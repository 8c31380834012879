/*
 * Remembers the state and volumes that callers ask for and passes the requests on to the mixer, if
 * there is one. Most answers come straight from these fields, without waiting for the device. The
 * exception is a track that ends by itself: `musicState` asks the mixer about that, and the field
 * is not updated.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/audio/mixer.h"

namespace xq::platform {
namespace {

// The comparison also turns NaN into 0. For example, 1.5 gives 1 and -0.5 gives 0.
double limited(double volume) {
    return volume > 0 ? std::min(volume, Audio::kMaxVolume) : 0;
}

}  // namespace

Audio::Audio(std::filesystem::path folder, bool audible)
    : m_folder(std::move(folder)), m_mixer(audible ? std::make_unique<Mixer>() : nullptr) {}

Audio::~Audio() = default;

void Audio::preloadMusic(const std::string& file) {
    if (m_mixer) m_mixer->loadMusic(m_folder / file);
}

void Audio::playMusic(const std::string& file, bool loop) {
    m_music = file;
    m_musicState = MusicState::Playing;
    if (m_mixer) m_mixer->playMusic(m_folder / file, loop);
}

// `m_music` keeps its name, but `music` hides it while the state is Stopped.
void Audio::stopMusic(bool unload) {
    m_musicState = MusicState::Stopped;
    if (m_mixer) m_mixer->stopMusic(unload);
}

void Audio::pauseMusic() {
    // Without this check a pause after `stopMusic` would make the state Paused, and a resume would
    // then report music that is not there.
    if (m_musicState != MusicState::Playing) return;
    m_musicState = MusicState::Paused;
    if (m_mixer) m_mixer->pauseMusic(true);
}

void Audio::resumeMusic() {
    if (m_musicState != MusicState::Paused) return;
    m_musicState = MusicState::Playing;
    if (m_mixer) m_mixer->pauseMusic(false);
}

MusicState Audio::musicState() const {
    // Without a mixer nothing runs out, so even an unlooped track counts as playing until it is
    // stopped.
    return m_mixer && m_mixer->hasRunOutOfMusic() ? MusicState::Stopped : m_musicState;
}

std::string Audio::music() const {
    return musicState() == MusicState::Stopped ? "" : m_music;
}

void Audio::setMusicVolume(double volume) {
    m_musicVolume = limited(volume);
    if (m_mixer) m_mixer->setMusicVolume(m_musicVolume);
}

void Audio::preloadEffect(const std::string& file) {
    if (m_mixer) m_mixer->loadEffect(m_folder / file);
}

void Audio::unloadEffect(const std::string& file) {
    if (m_mixer) m_mixer->unloadEffect(m_folder / file);
}

int Audio::playEffect(const std::string& file, bool loop) {
    const int id = ++m_lastEffect;
    if (m_mixer) {
        m_mixer->playEffect(m_folder / file, loop, id);
    } else {
        // A mixer exists even if its device failed to open, so effects are noted only if `audible`
        // was false.
        m_played.push_back(file);
    }
    return id;
}

void Audio::stopEffect(int id) {
    if (m_mixer) m_mixer->stopEffect(id);
}

void Audio::setEffectVolume(double volume) {
    m_effectVolume = limited(volume);
    if (m_mixer) m_mixer->setEffectVolume(m_effectVolume);
}

}  // namespace xq::platform
