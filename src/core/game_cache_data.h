#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/dict.h"

namespace xq {

/// All that the game keeps between runs. Every change is on its way to the disk when its call returns, which
/// does not wait for it. A call says false while the disk refuses the writes (the last one that has ended
/// failed): the change then stays in memory, and goes with the next save that works.
class GameCacheData {
public:
    static constexpr std::string_view SOUNDVOLUME = "soundvolume";
    static constexpr std::string_view MUSICVOLUME = "musicvolume";
    static constexpr std::string_view SOUNDTOGGLE = "soundtoggle";
    static constexpr std::string_view MUSICTOGGLE = "musictoggle";
    static constexpr std::string_view CHATTOGGLE = "chattoggle";

    static constexpr std::string_view CONSOLE_MAX_LEVEL = "console_max_level";
    static constexpr std::string_view CONSOLE_MODE = "console_mode";
    static constexpr std::string_view CONSOLE_LEVEL = "console_level";
    static constexpr std::string_view CONSOLE_MVLIST = "console_mvlist";
    static constexpr std::string_view CONSOLE_CHESSMAP = "console_chessmap";
    static constexpr std::string_view CONSOLE_PCLIST = "console_pclist";
    static constexpr std::string_view CONSOLE_OLDGAME = "console_oldgame";

    static constexpr std::string_view PHP_APPID = "php_appid";
    static constexpr std::string_view PHP_APPKEY = "php_appkey";
    static constexpr std::string_view PHP_BID = "php_bid";

    static GameCacheData& getInstance();
    GameCacheData();

    bool saveInt(std::string_view key, int value);
    bool saveDouble(std::string_view key, double value);
    bool saveBoolean(std::string_view key, bool value);
    bool saveString(std::string_view key, std::string_view value);

    /// Makes several changes reach the disk as one, so that a crash leaves all of them or none:
    /// `saveTogether([&](dict& values) { ... })`.
    template <class Changes>
    bool saveTogether(Changes changes) {
        changes(m_dict);
        return m_dict.save();
    }

    int getInt(std::string_view key, int fallback = 0) const { return m_dict.getInt(key, fallback); }
    double getDouble(std::string_view key, double fallback = 0) const {
        return m_dict.getDouble(key, fallback);
    }
    bool getBoolean(std::string_view key, bool fallback = false) const {
        return m_dict.getBoolean(key, fallback);
    }
    std::optional<std::string> getString(std::string_view key) const { return m_dict.getString(key); }
    std::string getString(std::string_view key, std::string_view fallback) const;

    /// Whether what was kept was damaged, and so lost, when this run began. Only the first call says so.
    bool takeLoss() { return std::exchange(m_lost, false); }

private:
    dict m_dict{"chinesechess_cache_data"};
    bool m_lost = false;
};

}  // namespace xq
