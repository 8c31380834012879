#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

/// How a request to the HTTP API is signed and where its signed text travels.
namespace xq::wire {

/// The app key of the default channel, which the game and the server use unless they are given another.
inline constexpr std::string_view DEFAULT_APP_KEY = "f7e5d3c1b9a8f6e4d2c0b8a6f4e2d0c1";

/// What stands in a request's body before the JSON text, which is not form-encoded.
inline constexpr std::string_view REQUEST_BODY_PREFIX = "api=";

/// The header that holds the JSON text when the body is a picture.
inline constexpr std::string_view REQUEST_HEADER = "X-Api";

/// The signing text of `value` under the login key. Only ASCII letters and digits of the values count.
std::string Joins(const json::json_node& value, std::string_view key);

/// The request with "sig" set to the digest of its other members, under the key in its "mtkey".
json::json_node withSignature(json::json_node request);

bool hasValidSignature(const json::json_node& request);

}  // namespace xq::wire
