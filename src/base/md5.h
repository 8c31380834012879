#pragma once

#include <string>
#include <string_view>

namespace xq {

/// The digest as 32 lower-case hexadecimal digits.
std::string md5(std::string_view bytes);

}  // namespace xq
