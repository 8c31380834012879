/*
 * Plays music and effects through SDL_mixer, with loading and playing done on a worker thread. The
 * constructor queues the opening of the device as the first job, and later calls queue theirs
 * behind it through `request`, so they take effect in the order asked and are skipped if the
 * device did not open. Sounds are loaded on first use and kept until they are unloaded.
 * `m_pending` counts the unfinished requests, so that a track about to start is not mistaken for
 * one that has ended.
 */
#include "platform/audio/mixer.h"

#include <array>
#include <cmath>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "base/log.h"
#include "platform/sdl_thread.h"

namespace xq::platform {
namespace {

constexpr int kSampleRate = 44100;
// At 44100 frames a second one buffer lasts about 46 ms. A larger one delays the effects, and a
// smaller one risks gaps in the sound.
constexpr int kBufferFrames = 2048;
constexpr int kChannels = 16;

// Expects 0 to 1: 0.5 becomes 64 of SDL_mixer's 128. A negative number would only query the volume
// there, not set it.
int toDeviceVolume(double volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

/// Files of one kind, each read once. One that cannot be read is reported once.
template <class Sound, Sound* (*load)(const char*), void (*release)(Sound*)>
class Library {
public:
    Sound* get(const Mixer::Path& file) {
        // A failed load leaves a null entry behind, so the file is neither tried nor reported
        // again unless it is erased first.
        const auto [entry, isNew] = m_sounds.try_emplace(file, nullptr, release);
        if (isNew) entry->second.reset(load(file.c_str()));
        if (isNew && !entry->second) log::warning("Cannot play {}: {}", file.string(), Mix_GetError());
        return entry->second.get();
    }

    // If the sound is still playing, SDL_mixer stops it before freeing it.
    void erase(const Mixer::Path& file) { m_sounds.erase(file); }

private:
    std::map<Mixer::Path, std::unique_ptr<Sound, void (*)(Sound*)>> m_sounds;
};

}  // namespace

class Mixer::Device {
public:
    Library<Mix_Music, Mix_LoadMUS, Mix_FreeMusic> musics;
    Library<Mix_Chunk, Mix_LoadWAV, Mix_FreeChunk> effects;
    Path music;
    /// The id of the effect that each channel played last.
    std::array<int, kChannels> effectIds{};
};

Mixer::Mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("The game will be silent: {}", SDL_GetError());
        // With no worker, `request` drops whatever it is given.
        return;
    }
    m_worker.emplace().post([this] {
        tidySdlAtThreadEnd();
        if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
            log::warning("The game will be silent: {}", Mix_GetError());
            return;
        }
        Mix_AllocateChannels(kChannels);
        m_device = std::make_unique<Device>();
        m_open = true;
    });
}

Mixer::~Mixer() {
    if (!m_worker) return;
    // The order matters: the worker finishes its queue and is joined, so that nothing else uses
    // the device; then the sounds are freed while the mixer is still open.
    m_worker.reset();
    m_device.reset();
    if (m_open) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::request(std::function<void(Device&)> work) {
    if (!m_worker) return;
    // Counted before posting and uncounted after the work, so that no request is ever queued or
    // running unseen.
    ++m_pending;
    m_worker->post([this, job = std::move(work)] {
        if (m_device) job(*m_device);
        --m_pending;
    });
}

void Mixer::loadMusic(const Path& file) {
    request([=](Device& device) { device.musics.get(file); });
}

void Mixer::playMusic(const Path& file, bool loop) {
    request([=](Device& device) {
        Mix_HaltMusic();
        device.music = file;
        // For music SDL_mixer counts the plays: 1 is once, -1 is without end.
        if (Mix_Music* music = device.musics.get(file)) Mix_PlayMusic(music, loop ? -1 : 1);
    });
}

void Mixer::stopMusic(bool unload) {
    request([=](Device& device) {
        Mix_HaltMusic();
        if (unload) device.musics.erase(device.music);
    });
}

void Mixer::pauseMusic(bool paused) {
    request([=](Device&) { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); });
}

void Mixer::setMusicVolume(double volume) {
    request([=](Device&) { Mix_VolumeMusic(toDeviceVolume(volume)); });
}

// Paused music still counts as playing in SDL_mixer. A file that could not be loaded counts as run
// out as soon as its request is done.
bool Mixer::hasRunOutOfMusic() const {
    return m_open && m_pending == 0 && !Mix_PlayingMusic();
}

void Mixer::loadEffect(const Path& file) {
    request([=](Device& device) { device.effects.get(file); });
}

void Mixer::unloadEffect(const Path& file) {
    request([=](Device& device) { device.effects.erase(file); });
}

void Mixer::playEffect(const Path& file, bool loop, int id) {
    request([=](Device& device) {
        Mix_Chunk* effect = device.effects.get(file);
        // For a channel the number counts repeats, so 0 plays once. If all 16 channels are busy
        // the result is -1 and the effect is dropped.
        const int channel = effect ? Mix_PlayChannel(-1, effect, loop ? -1 : 0) : -1;
        if (channel >= 0) device.effectIds[channel] = id;
    });
}

void Mixer::stopEffect(int id) {
    request([=](Device& device) {
        for (int channel = 0; channel < kChannels; ++channel) {
            // A channel that has been reused holds a newer id, so a late stop cannot cut off
            // another effect.
            if (device.effectIds[channel] == id) Mix_HaltChannel(channel);
        }
    });
}

void Mixer::setEffectVolume(double volume) {
    // Channel -1 means all of them, and they keep this volume for the effects played later.
    request([=](Device&) { Mix_Volume(-1, toDeviceVolume(volume)); });
}

}  // namespace xq::platform
