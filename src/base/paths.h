#pragma once

#include <filesystem>

namespace xq {

/// The folder of the running program, where its companions stand too.
std::filesystem::path programFolder();

/// The pictures and sounds. A build tree and an installed tree are laid out alike.
std::filesystem::path assetFolder();

/// `$XDG_DATA_HOME/xiangqi`
std::filesystem::path defaultDataFolder();

/// `$XDG_CONFIG_HOME`
std::filesystem::path configHome();

std::filesystem::path homeFolder();

}  // namespace xq
