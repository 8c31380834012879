/*
 * Turns sound ids and chat phrases into file names once, in the constructor, and then plays them
 * through `Sound` by looking them up in maps. The two background tracks skip the maps and go
 * through `playBack`, which builds the file name from the id. Switches and volumes are not cached
 * here: they are read from and written to `GameCacheData`, so a changed switch counts at the next
 * play.
 */
#include "core/sound_manager.h"

#include <array>

#include <fmt/core.h>

#include "base/app_run.h"
#include "base/log.h"
#include "core/game_cache_data.h"
#include "core/sound.h"
#include "core/system.h"

namespace xq {
namespace {

using S = SoundManager;

// An id that is not listed here gets no entry in `m_effect_map`, so `play_effect` passes over it
// in silence. A new effect needs its constant in the header and a line here.
constexpr auto EFFECTS = std::to_array<std::string_view>({
    S::AUDIO_BUTTON_CLICK,
    S::AUDIO_CHESS_SELECT,
    S::AUDIO_DIALOG_SHOW,
    S::AUDIO_EVENT_FAIL,
    S::AUDIO_GAME_START,
    S::AUDIO_MOVE_CHECK,
    S::AUDIO_MVOE_CHESS,
    S::AUDIO_MOVE_EAT,
    S::AUDIO_OVER_DRAW,
    S::AUDIO_OVER_LOSE,
    S::AUDIO_OVER_WIN,
    S::AUDIO_PAGE_CHANGE,
    S::AUDIO_MOVE_JAM,
    S::AUDIO_MOVE_KILL,
    S::AUDIO_MOVE_TIMEOUT,
});

GameCacheData& settings() {
    return GameCacheData::getInstance();
}

void playIfKnown(const auto& files, std::string_view key) {
    if (const auto file = files.find(key); file != files.end()) Sound::playEffect(file->second, false);
}

}  // namespace

SoundManager& SoundManager::getInstance() {
    return AppRun::local<SoundManager>();
}

// On Windows `audio_move_eat` becomes `mp3/audio_move_eat.mp3`, elsewhere `audio_move_eat.ogg`.
// Both parts have to be set before `loadEffect`, which builds the names from them.
SoundManager::SoundManager()
    : m_prefix(System::isWin32() ? "mp3/" : ""), m_suffix(System::isWin32() ? ".mp3" : ".ogg") {
    const Seconds start = System::getClock();
    changeSoundVolume(getSoundVolume());
    changeMusicVolume(getMusicVolume());
    loadEffect();
    log::debug("the sound manager was made in {:.1f} ms", Millis(System::getClock() - start).count());
}

void SoundManager::loadEffect() {
    for (const std::string_view id : EFFECTS) m_effect_map[id] = fileOf(id);
    for (const Phrase& phrase : PHRASES) {
        m_chat_man_map[phrase.text] = fileOf(phrase.man);
        m_chat_woman_map[phrase.text] = fileOf(phrase.woman);
    }
}

std::string SoundManager::fileOf(std::string_view id) const {
    return fmt::format("{}{}{}", m_prefix, id, m_suffix);
}

void SoundManager::play_effect(std::string_view id) {
    if (!getSoundToggle()) return log::debug("effects are off: {} is not played", id);
    playIfKnown(m_effect_map, id);
}

// The text has to match a phrase byte for byte; other texts make no sound. The effects switch is
// not asked here.
void SoundManager::play_chat(Sex sex, std::string_view text) {
    if (!getChatToggle()) return log::debug("chat voices are off");
    playIfKnown(sex == SEX_MAN ? m_chat_man_map : m_chat_woman_map, text);
}

void SoundManager::playGameBack() {
    playBack(AUDIO_GAME_BACK);
}

void SoundManager::playChessBack() {
    playBack(AUDIO_ROOM_BACK);
}

void SoundManager::playBack(std::string_view id) {
    const std::string file = fileOf(id);
    // `insert` reports true for a new id, so a track is preloaded at its first start and not
    // again.
    if (m_preloaded.insert(id).second) Sound::preloadMusic(file);
    // Started even while music is off, so that switching it on has something to resume.
    Sound::playMusic(file, true);
    if (!getMusicToggle()) Sound::pauseMusic();
}

void SoundManager::setSoundToggle(bool on) {
    settings().saveBoolean(GameCacheData::SOUNDTOGGLE, on);
}

bool SoundManager::getSoundToggle() const {
    return settings().getBoolean(GameCacheData::SOUNDTOGGLE, true);
}

// Unlike the other two switches, this one acts at once, on the track that `playBack` has left
// playing or paused.
void SoundManager::setMusicToggle(bool on) {
    settings().saveBoolean(GameCacheData::MUSICTOGGLE, on);
    if (on) {
        Sound::resumeMusic();
    } else {
        Sound::pauseMusic();
    }
}

bool SoundManager::getMusicToggle() const {
    return settings().getBoolean(GameCacheData::MUSICTOGGLE, true);
}

void SoundManager::setChatToggle(bool on) {
    settings().saveBoolean(GameCacheData::CHATTOGGLE, on);
}

bool SoundManager::getChatToggle() const {
    return settings().getBoolean(GameCacheData::CHATTOGGLE, true);
}

void SoundManager::changeSoundVolume(double volume) {
    Sound::setEffectVolume(volume);
}

void SoundManager::saveSoundVolume(double volume) {
    changeSoundVolume(volume);
    settings().saveDouble(GameCacheData::SOUNDVOLUME, volume);
}

double SoundManager::getSoundVolume() const {
    return settings().getDouble(GameCacheData::SOUNDVOLUME, 1);
}

void SoundManager::changeMusicVolume(double volume) {
    Sound::setMusicVolume(volume);
}

void SoundManager::saveMusicVolume(double volume) {
    changeMusicVolume(volume);
    settings().saveDouble(GameCacheData::MUSICVOLUME, volume);
}

double SoundManager::getMusicVolume() const {
    return settings().getDouble(GameCacheData::MUSICVOLUME, 1);
}

}  // namespace xq
