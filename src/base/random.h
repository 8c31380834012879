#pragma once

#include <cstddef>
#include <string>

namespace xq {

/// Unguessable bytes as lower-case hexadecimal digits, two for each byte.
std::string randomHex(std::size_t bytes);

}  // namespace xq
