/*
 * Works out the program's folders from the running executable and from environment variables, with
 * the home folder behind the fallbacks.
 */
#include "base/paths.h"

#include <cstdlib>

namespace xq {
namespace {

std::filesystem::path fromEnvironment(const char* variable, const std::filesystem::path& fallback) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

}  // namespace

std::filesystem::path programFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path assetFolder() {
    // A program in /opt/game/bin finds its assets in /opt/game/share/xiangqi/assets.
    return programFolder().parent_path() / "share/xiangqi/assets";
}

std::filesystem::path defaultDataFolder() {
    return fromEnvironment("XDG_DATA_HOME", homeFolder() / ".local/share") / "xiangqi";
}

std::filesystem::path configHome() {
    return fromEnvironment("XDG_CONFIG_HOME", homeFolder() / ".config");
}

std::filesystem::path homeFolder() {
    return fromEnvironment("HOME", ".");
}

}  // namespace xq
