#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/paint/bitmap.h"
#include "platform/paint/display_list.h"

namespace xq::platform {

/// Pictures that are decoded, cut, stretched and tinted once, so that painting them is a plain copy.
/// Beyond its capacity it forgets those that nobody holds, the longest unused first.
class SpriteCache {
public:
    using Sprite = std::shared_ptr<const Bitmap>;

    /// `picture` as a drawing of `size` shows it in `pixels`. A picture of one colour yields a single
    /// pixel, and one that cannot be decoded yields null.
    Sprite get(const PictureContent& picture, Size size, Size pixels, Color tint);

    /// Starts to decode a large picture on another thread. Answers whether `get` could have it without
    /// a long wait.
    bool prefetch(const PictureFile& file);

    void trim(std::size_t capacity);
    std::size_t bytes() const { return m_bytes; }

private:
    struct Entry {
        Sprite sprite;
        long lastUse = 0;
    };

    Sprite decoded(const PictureFile& file);
    Sprite findOrMake(const std::string& key, const std::function<Sprite()>& make);

    std::unordered_map<std::string, Entry> m_entries;
    std::unordered_map<std::string, std::future<Sprite>> m_decoding;
    std::size_t m_bytes = 0;
    long m_uses = 0;
};

}  // namespace xq::platform
