#pragma once

#include <string>
#include <string_view>

/// Where the app and the host keep a request of "HttpPost" in the store.
namespace xq::HttpRequestNS {

/// The values of `kStep`.
enum Step : int {
    kHttpRequestNone = 0,
    kHttpRequestCreate = 1,
    kHttpRequestRuning = 2,
    kHttpRequestFinish = 3,
};

// The dictionaries whose `kId` names the request that is being started, and the one that has finished

inline constexpr std::string_view kExecute = "http_request_execute";
inline constexpr std::string_view kResponse = "http_response";
inline constexpr std::string_view kId = "id";

inline std::string dictionaryOf(int id) {
    return "http_request_" + std::to_string(id);
}

// The keys of a request's dictionary

inline constexpr std::string_view kStep = "step";
inline constexpr std::string_view kUrl = "url";
inline constexpr std::string_view kData = "data";
inline constexpr std::string_view kTimeout = "timeout";  ///< milliseconds
/// Of the response, which is cut there; without it the host's own limit holds, past which it fails.
inline constexpr std::string_view kMaxBytes = "max_bytes";
inline constexpr std::string_view kEvent = "event";
inline constexpr std::string_view kAbort = "abort";
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kRet = "ret";

}  // namespace xq::HttpRequestNS
