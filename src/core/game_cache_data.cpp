#include "core/game_cache_data.h"

#include "base/app_run.h"

namespace xq {

GameCacheData& GameCacheData::getInstance() {
    return AppRun::local<GameCacheData>();
}

GameCacheData::GameCacheData() {
    m_dict.load();
}

void GameCacheData::saveInt(std::string_view key, int value) {
    saveTogether([&](dict& values) { values.setInt(key, value); });
}

void GameCacheData::saveDouble(std::string_view key, double value) {
    saveTogether([&](dict& values) { values.setDouble(key, value); });
}

void GameCacheData::saveBoolean(std::string_view key, bool value) {
    saveTogether([&](dict& values) { values.setBoolean(key, value); });
}

void GameCacheData::saveString(std::string_view key, std::string_view value) {
    saveTogether([&](dict& values) { values.setString(key, value); });
}

std::string GameCacheData::getString(std::string_view key, std::string_view fallback) const {
    return getString(key).value_or(std::string(fallback));
}

}  // namespace xq
