#pragma once

#include <string>
#include <string_view>

namespace xq {

/// Converts between encodings named as "utf-8", "gb2312" and "gbk" are. What the source does not
/// allow or the target cannot hold becomes "?"; an unknown name leaves the text as it is.
std::string convertEncoding(std::string_view from, std::string_view to, std::string_view text);

}  // namespace xq
