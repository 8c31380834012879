#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace xq::platform {

/// The modal panels that the host shows over the app. Called on the app thread.
class Overlays {
public:
    using PicturePicked = std::function<void(std::optional<std::filesystem::path>)>;
    using Dismissed = std::function<void()>;

    virtual ~Overlays() = default;

    /// Shows UTF-8 text, which may have several lines, until the player dismisses it. `dismissed` is
    /// called later, on the app thread, when the player has.
    virtual void showMessage(std::string text, Dismissed dismissed = {}) = 0;

    /// Lets the player choose a picture of `folder`. `done` is called later, on the app thread, with
    /// nothing if the player chose none.
    virtual void pickPicture(const std::filesystem::path& folder, PicturePicked done) = 0;
};

}  // namespace xq::platform
