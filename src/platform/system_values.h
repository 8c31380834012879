#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace xq::platform {

/// The keys of the system values that the engine writes or heeds. Any other key is simply kept.
namespace sys {

// Written by the engine
inline constexpr std::string_view kResolution = "resolution";
inline constexpr std::string_view kLanguage = "language";
inline constexpr std::string_view kCountry = "country";
inline constexpr std::string_view kPlatform = "platform";
inline constexpr std::string_view kScriptError = "last_script_error";
inline constexpr std::string_view kWindowsGuid = "windows_guid";
inline constexpr std::string_view kScreenWidth = "screen_width";
inline constexpr std::string_view kScreenHeight = "screen_height";
inline constexpr std::string_view kResNum = "res_num";
inline constexpr std::string_view kAnimNum = "anim_num";
inline constexpr std::string_view kPropNum = "prop_num";
inline constexpr std::string_view kDrawingNum = "drawing_num";
inline constexpr std::string_view kTickTime = "tick_time";    ///< of the last tick, in ms since the start
inline constexpr std::string_view kFrameTime = "frame_time";  ///< that the last frame took, in ms
inline constexpr std::string_view kFrameRate = "frame_rate";
inline constexpr std::string_view kTextureAlloc = "texture_alloc";
inline constexpr std::string_view kTextureSwitch = "texture_switch";

// Heeded by the engine
inline constexpr std::string_view kAnimInterval = "anim_interval";
inline constexpr std::string_view kAlertError = "alert_error";
inline constexpr std::string_view kBackpressExit = "backpress_exit";
inline constexpr std::string_view kErrorEntryInWin32 = "error_entry_in_win32";
inline constexpr std::string_view kEventPause = "event_pause";
inline constexpr std::string_view kEventResume = "event_resume";
inline constexpr std::string_view kEventTouchRaw = "event_touch_raw";
inline constexpr std::string_view kShowImageRect = "show_image_rect";

}  // namespace sys

/// Settings and facts of the engine, by key. They outlast a restart of the app.
class SystemValues {
public:
    using Value = std::variant<int, double, std::string>;

    std::optional<std::string> getString(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;

    void set(std::string_view key, Value value);
    /// Makes the key yield whatever `source` says at the time of asking.
    void provide(std::string_view key, std::function<Value()> source);

private:
    std::optional<Value> find(std::string_view key) const;

    std::map<std::string, std::function<Value()>, std::less<>> m_sources;
};

}  // namespace xq::platform
