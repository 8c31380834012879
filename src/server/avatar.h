#pragma once

#include <cstddef>
#include <string_view>

namespace xq::server {

inline constexpr int MAX_AVATAR_SIDE = 512;

/// Room for the largest picture when it does not compress at all.
inline constexpr std::size_t MAX_AVATAR_BYTES = MAX_AVATAR_SIDE * MAX_AVATAR_SIDE * 4 + 64 * 1024;

/// Whether the bytes are a whole PNG file of a permitted size that the game can show.
bool isAvatar(std::string_view bytes);

}  // namespace xq::server
