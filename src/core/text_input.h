#pragma once

#include <optional>
#include <string>

#include "base/callback.h"

namespace xq {

/// The device's modal text editor. Its texts are UTF-8 on every platform.
class TextInput {
public:
    struct Request {
        std::string text = {};
        std::optional<int> maxLength = {};
        bool multiLine = false;
        std::string tag = {};
    };

    /// Gets the new text, or none if the player abandoned the edit.
    using Listener = Callback<void(const std::optional<std::string>&)>;

    TextInput() = delete;

    /// Returns at once. The listener is called once, when the box closes, unless the box has been opened
    /// again with the same tag by then.
    static void open(const Request& request, Listener onClose);
    /// Calls no listener.
    static void close();

private:
    friend class Runtime;

    static void onClosed(const std::string& tag, const std::optional<std::string>& text);
};

}  // namespace xq
