#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/app_run.h"
#include "base/constants.h"

namespace xq {

/// How pictures are loaded when their maker does not say.
struct ResConfig {
    static ResConfig& getInstance() { return AppRun::local<ResConfig>(); }

    std::string Path;  ///< put before every file name
    std::optional<ImageFilter> Filter = kFilterLinear;
    std::optional<PixelFormat> FormatDefault;
    std::map<std::string, PixelFormat, std::less<>> FormatFileMap;    ///< by the whole file name
    std::map<std::string, PixelFormat, std::less<>> FormatFolderMap;  ///< by any part of it
};

struct LanguageConfig {
    static LanguageConfig& getInstance() { return AppRun::local<LanguageConfig>(); }

    bool isZhHant = false;  ///< traditional Chinese, which needs the larger code page on Windows
};

}  // namespace xq
