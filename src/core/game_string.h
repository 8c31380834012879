#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xq {

/// Text between UTF-8, in which the app holds it, and the display's encoding: a code page on Windows,
/// UTF-8 everywhere else.
class GameString {
public:
    GameString() = delete;

    /// From UTF-8 to the display's encoding.
    static std::string convert(std::string_view text);
    /// From the display's encoding to UTF-8.
    static std::string convert2UTF8(std::string_view text);
    /// From `sourceCode` to the display's encoding.
    static std::string convert2Platform(std::string_view text, std::string_view sourceCode);

    /// Names the Windows code page; an absent name keeps the present one.
    static void setWin32Code(std::optional<std::string_view> code);

    /// The app has no language files, so there is nothing to read for any name.
    static void load(std::string_view /*name*/) {}

    /// The shared text constant that is called `key`.
    static std::optional<std::string_view> get(std::string_view key);
};

}  // namespace xq
