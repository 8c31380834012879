#pragma once

#include <string>

namespace xq::platform {

/// The six keys of a remote.
enum class Key { Up, Down, Left, Right, Ok, Back };

/// The Windows codes of the keys that the engine itself gives a meaning.
namespace key_code {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
}  // namespace key_code

/// What the text editor is opened with.
struct TextInput {
    /// UTF-8 on every platform.
    std::string text;
    /// In characters; negative for no limit.
    int maxLength = -1;
    bool multiLine = false;
    /// Handed back with the result.
    std::string tag;
};

}  // namespace xq::platform
