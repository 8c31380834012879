/*
 * Loads the stored values once, on construction, and sends each typed save through `saveTogether`,
 * which changes the dictionary in memory and then saves it.
 */
#include "core/game_cache_data.h"

#include "base/app_run.h"

namespace xq {

GameCacheData& GameCacheData::getInstance() {
    return AppRun::local<GameCacheData>();
}

// `m_dict` is declared before `m_lost`, so it exists when it is loaded here. Any result but
// `Damaged` leaves `m_lost` false.
GameCacheData::GameCacheData() : m_lost(m_dict.load() == platform::Loaded::Damaged) {}

bool GameCacheData::saveInt(std::string_view key, int value) {
    return saveTogether([&](dict& values) { values.setInt(key, value); });
}

bool GameCacheData::saveDouble(std::string_view key, double value) {
    return saveTogether([&](dict& values) { values.setDouble(key, value); });
}

bool GameCacheData::saveBoolean(std::string_view key, bool value) {
    return saveTogether([&](dict& values) { values.setBoolean(key, value); });
}

bool GameCacheData::saveString(std::string_view key, std::string_view value) {
    return saveTogether([&](dict& values) { values.setString(key, value); });
}

std::string GameCacheData::getString(std::string_view key, std::string_view fallback) const {
    return getString(key).value_or(std::string(fallback));
}

}  // namespace xq
