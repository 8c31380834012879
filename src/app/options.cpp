/*
 * Gathers what the user can set. The constructor fills in defaults from the user's folders, and
 * `parse` binds each field to an option, with small parsers that turn text into a value or refuse
 * it. The options write straight into this object, from the command line and the config file. If
 * the file has a mistake, the object goes back to its defaults, and the mistake is kept for the
 * game to show.
 */
#include "app/options.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

#include "base/command_line.h"
#include "base/paths.h"
#include "base/text.h"

namespace xq {
namespace {

constexpr int LEAST_SIDE = 90;
constexpr int GREATEST_SIDE = 8192;

/// A desktop names the folder in its user's language, and notes that name in a file of shell assignments.
std::filesystem::path userPictures() {
    // Ends with the opening quote, so what follows it is the value itself.
    constexpr std::string_view KEY = "XDG_PICTURES_DIR=\"";
    constexpr std::string_view HOME = "$HOME/";

    std::ifstream folders(configHome() / "user-dirs.dirs");
    for (std::string line; std::getline(folders, line);) {
        if (!line.starts_with(KEY)) continue;
        // The line XDG_PICTURES_DIR="$HOME/Bilder" gives $HOME/Bilder, and so the folder Bilder in
        // the home folder. Without a closing quote, the rest of the line is taken.
        const std::string path = line.substr(KEY.size(), line.find('"', KEY.size()) - KEY.size());
        if (path.starts_with(HOME)) return homeFolder() / path.substr(HOME.size());
        if (path.starts_with('/')) return path;
    }
    // Also reached when the file cannot be opened, or when its value is neither absolute nor under
    // the home folder.
    return homeFolder() / "Pictures";
}

/// Without a final slash, because the API's paths begin with one.
std::optional<std::string> parseHost(std::string url) {
    while (url.ends_with('/')) url.pop_back();
    if (!url.starts_with("http://") && !url.starts_with("https://")) return std::nullopt;
    return url;
}

std::optional<std::string> parsePlatform(const std::string& name) {
    if (name != kPlatformAndroid && name != kPlatformWin32) return std::nullopt;
    return name;
}

std::optional<Size> parseSize(const std::string& text) {
    const std::vector<std::string> sides = split_string(text, 'x');
    if (sides.size() != 2) return std::nullopt;
    // A side that is no number counts as 0 and falls below the least side, so "ax720" is refused
    // just like "80x720".
    const int width = parseNumber(sides[0]).value_or(0);
    const int height = parseNumber(sides[1]).value_or(0);
    if (std::min(width, height) < LEAST_SIDE || std::max(width, height) > GREATEST_SIDE) return std::nullopt;
    return Size{static_cast<double>(width), static_cast<double>(height)};
}

/// Accepts an option's text if `parse` makes a value of it.
template <class Value, class Parse>
auto into(Value& value, Parse parse) {
    // Holds a reference, so the value must outlive the parser that uses this function. Refused
    // text leaves the value as it was.
    return [&value, parse](const std::string& text) {
        const auto parsed = parse(text);
        if (parsed) value = *parsed;
        return parsed.has_value();
    };
}

}  // namespace

Options::Options()
    : engine{.dataDir = defaultDataFolder(),
             .picturesDir = userPictures(),
             .enginePath = programFolder() / "xiangqi-engine"} {}

std::optional<int> Options::parse(int argc, const char* const* argv) {
    CommandLine line(PROGRAM, "Xiangqi for the television, against the computer or online",
                     configHome() / "xiangqi/config.toml");
    line.custom("--api-host", "http[s]://HOST", into(api.apiHost, parseHost),
                "The server for online games (" + api.apiHost + ")");
    line.custom("--feedback-host", "http[s]://HOST", into(api.feedbackHost, parseHost),
                "The server for feedback (the API host)");
    line.text("--app-key", api.appKey, "The key that the server wants to see at a login");
    line.path("--data-dir", engine.dataDir, "Settings, the saved game and avatars ($XDG_DATA_HOME/xiangqi)");
    line.path("--pictures-dir", engine.picturesDir, "The pictures offered as an avatar (your Pictures)");
    line.path("--engine", engine.enginePath, "The computer opponent (xiangqi-engine beside this program)");
    line.custom("--platform", "android|win32", into(engine.platform, parsePlatform),
                "The host that the game believes it runs on (android)");
    line.custom("--size", "WxH", into(engine.size, parseSize), "The window's size (what suits the display)");
    line.flag("--fullscreen", engine.fullscreen, "Fill the screen");
    // At a television nobody reads what is said on standard error.
    line.keepConfigMistakes([this] { *this = Options(); });
    // The options hold references to this object's fields. Restoring the defaults assigns to the
    // same object, so those references still hold when the line is parsed again.
    const std::optional<int> status = line.parse(argc, argv);
    // Copied only after parsing, because restoring the defaults clears this field too.
    configMistake = line.configMistake();
    return status;
}

}  // namespace xq
