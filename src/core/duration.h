#pragma once

#include <chrono>

namespace xq {

using namespace std::chrono_literals;

/// Every standard duration converts to these: `500ms`, `2s`, `0.025s`.
using Millis = std::chrono::duration<double, std::milli>;
using Seconds = std::chrono::duration<double>;

}  // namespace xq
