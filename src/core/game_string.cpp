/*
 * Converts text between UTF-8 and the encoding of the display, and looks up shared constants by
 * their names. The three conversions end in `recode` and take the display's side from one
 * `Display` that is kept for the app run. `setWin32Code` changes that shared object, so it acts on
 * later conversions, and on Windows only. The lookup hands its constants out as they are, without
 * converting them.
 */
#include "core/game_string.h"

#include <map>

#include "base/app_run.h"
#include "base/encoding.h"
#include "base/game_config.h"
#include "core/config.h"
#include "core/system.h"

namespace xq {
namespace {

constexpr std::string_view UTF8 = "utf-8";

// Platform and code page are read once, when the first conversion or `setWin32Code` asks for this
// object. A later change of the language setting does not reach it by itself.
struct Display {
    static Display& get() { return AppRun::local<Display>(); }

    // The view may point into `s_win32Code`, so it holds only until that string is next assigned.
    std::string_view encoding() const { return s_platform == kPlatformWin32 ? s_win32Code : UTF8; }

    std::string s_platform = System::getPlatform();
    // GBK also covers traditional characters, which GB2312 lacks.
    std::string s_win32Code = LanguageConfig::getInstance().isZhHant ? "gbk" : "gb2312";
};

// Equal names mean a plain copy: off Windows, `convert` goes from "utf-8" to "utf-8" and returns
// the bytes unexamined. Names are compared by exact spelling, so "UTF-8" against "utf-8" still
// goes through `convertEncoding`.
std::string recode(std::string_view from, std::string_view to, std::string_view text) {
    return from == to ? std::string(text) : convertEncoding(from, to, text);
}

}  // namespace

std::string GameString::convert(std::string_view text) {
    return convert2Platform(text, UTF8);
}

std::string GameString::convert2UTF8(std::string_view text) {
    return recode(Display::get().encoding(), UTF8, text);
}

std::string GameString::convert2Platform(std::string_view text, std::string_view sourceCode) {
    return recode(sourceCode, Display::get().encoding(), text);
}

void GameString::setWin32Code(std::optional<std::string_view> code) {
    // The name is copied, so the caller's text need not outlive the call.
    if (code) Display::get().s_win32Code = *code;
}

std::optional<std::string_view> GameString::get(std::string_view key) {
// The macro pairs a constant's spelling with its value: `NAMED(OK_KEY)` gives the key "OK_KEY" and
// the text of `OK_KEY`. A new constant can be found only once it is listed here.
#define NAMED(constant) std::pair(#constant, constant)
    static const std::map<std::string_view, std::string_view> texts{NAMED(VERSIONS),
                                                                    NAMED(UPDATEVERSION),
                                                                    NAMED(UPDATEVERSION_FORCE),
                                                                    NAMED(ERROR_STRING),
                                                                    NAMED(GUI_ENGINE),
                                                                    NAMED(ENGINE_GUI),
                                                                    NAMED(COMPUTER_NAME),
                                                                    NAMED(CHESS_MOVE),
                                                                    NAMED(HALL_NOTICE_EVENT),
                                                                    NAMED(ONLINE_PLAYER_NUM_QUERY_EVENT),
                                                                    NAMED(ONLINE_MATCH_EVENT),
                                                                    NAMED(ONLINE_GIVEUP_EVENT),
                                                                    NAMED(ONLINE_RELOGIN_EVENT),
                                                                    NAMED(ONLINE_HALL_RELOGIN_EVENT),
                                                                    NAMED(ONLINE_TIPS_EVENT),
                                                                    NAMED(ONLINE_NEW_TIPS_EVENT),
                                                                    NAMED(ONLINE_HOME_EVENT),
                                                                    NAMED(SPACE_KEY),
                                                                    NAMED(UP_KEY),
                                                                    NAMED(DOWN_KEY),
                                                                    NAMED(LEFT_KEY),
                                                                    NAMED(RIGHT_KEY),
                                                                    NAMED(OK_KEY),
                                                                    NAMED(BACK_KEY),
                                                                    NAMED(TIMEOUT2_IMG_FILE),
                                                                    NAMED(TIMEOUT3_IMG_FILE),
                                                                    NAMED(NAME_CHAT_SEPARATOR)};
#undef NAMED
    const auto text = texts.find(key);
    return text == texts.end() ? std::nullopt : std::optional(text->second);
}

}  // namespace xq
