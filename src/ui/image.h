#pragma once

#include <optional>
#include <vector>

#include "core/drawing.h"

namespace xq {

/// `Image("drawable/dialog_bg2.png", {.grid = NineGrid{32, 32, 32, 32}})`
struct ImageOptions {
    std::optional<NineGrid> grid = {};
    std::optional<PixelFormat> format = {};
    std::optional<ImageFilter> filter = {};
};

/// A picture, at first in its own size.
class Image : public DrawingImage {
public:
    explicit Image(const Picture& picture, const ImageOptions& options = {});

    /// The drawing keeps its position and its size.
    void setFile(const Picture& picture);
    const std::string& getFile() const;
};

/// Shows one of several pictures.
class Images : public Image {
public:
    /// There must be at least one.
    explicit Images(const std::vector<Picture>& pictures, const ImageOptions& options = {});

    /// Counted from 0. An index without a picture changes nothing.
    void setImageIndex(int index) override;
    int getImageIndex() const { return m_index; }

private:
    int m_count;
    int m_index = 0;
};

}  // namespace xq
