#pragma once

#include <string>

namespace xq::platform {

/// The six keys of a remote.
enum class Key { Up, Down, Left, Right, Ok, Back };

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
