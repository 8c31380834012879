/*
 * Turns picture files into ready sprites and keeps them in one map under two sorts of key: a
 * file's identity for the whole decoded picture, and a longer key for each cut, stretched and
 * tinted form. A request for a form first fetches the whole picture through the same map, taking
 * over a decoding that runs ahead if there is one. Only the decoding runs on other threads; the
 * maps and counters have no lock and are touched by the calling thread alone. Trimming takes in
 * finished decodings before it measures and evicts.
 */
#include "platform/paint/sprite_cache.h"

#include <array>

#include "base/log.h"
#include "platform/paint/canvas.h"

namespace xq::platform {
namespace {

/// In pixels. A smaller picture is decoded in less time than a thread is worth.
constexpr double kLargePicture = 200 * 200;

/// Where a nine-grid's three bands begin and end along one axis.
using Cuts = std::array<double, 4>;

/// Borders that do not fit share the length in proportion.
Cuts cutsOf(double length, double before, double after) {
    // A length of 10 with borders of 8 and 12 gives a fit of 0.5 and the cuts 0, 4, 4, 10, so the
    // middle band vanishes. Without borders the middle band is the whole length.
    const double fit = before + after > length ? length / (before + after) : 1;
    return {0, std::round(before * fit), std::round(length - after * fit), length};
}

Rect cell(const Cuts& xs, const Cuts& ys, int column, int row) {
    return {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
}

Bitmap stretched(const Bitmap& source, const PictureContent& picture, Size size, Size pixels) {
    Bitmap sprite(int(pixels.width), int(pixels.height), source.isOpaque());
    Canvas canvas(sprite);
    const NineGrid grid = picture.grid.value_or(NineGrid{});
    // Borders are given in the units of the drawing's size: a border of 10 in a drawing 100 wide,
    // shown in 200 pixels, becomes 20 pixels.
    const double scaleX = pixels.width / size.width;
    const double scaleY = pixels.height / size.height;
    const Cuts fromX = cutsOf(source.width(), grid.left, grid.right);
    const Cuts fromY = cutsOf(source.height(), grid.top, grid.bottom);
    const Cuts toX = cutsOf(pixels.width, grid.left * scaleX, grid.right * scaleX);
    const Cuts toY = cutsOf(pixels.height, grid.top * scaleY, grid.bottom * scaleY);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            canvas.draw(source.part(cell(fromX, fromY, column, row)), cell(toX, toY, column, row), 1,
                        picture.filter == kFilterLinear);
        }
    }
    return sprite;
}

// May run on another thread, so it works from its argument alone and touches nothing of the cache.
SpriteCache::Sprite decode(const PictureFile& file) {
    auto bitmap = decodePicture(file.path, file.format);
    if (!bitmap) {
        log::warning("The picture {} is damaged", file.path.string());
        return nullptr;
    }
    if (const auto pixel = bitmap->onlyPixel()) {
        bitmap = Bitmap(1, 1, bitmap->isOpaque());
        bitmap->row(0).front() = *pixel;
    }
    return std::make_shared<Bitmap>(std::move(*bitmap));
}

bool isReady(const std::future<SpriteCache::Sprite>& decoding) {
    return decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Must name everything that the sprite's pixels depend on, or two different sprites would share an
// entry. The upcoming page is left out because it does not change them.
std::string keyOf(const PictureContent& picture, Size size, Size pixels, Color tint) {
    const Rect& s = picture.source;
    const NineGrid g = picture.grid.value_or(NineGrid{});
    return fmt::format("{}|{} {} {} {}|{} {} {} {}|{} {}|{} {}|{} {} {}|{}", picture.file->identity, s.x, s.y,
                       s.width, s.height, g.left, g.right, g.bottom, g.top, size.width, size.height,
                       pixels.width, pixels.height, tint.r, tint.g, tint.b, int(picture.filter));
}

}  // namespace

SpriteCache::Sprite SpriteCache::get(const PictureContent& picture, Size size, Size pixels, Color tint) {
    const Size own = picture.file->size;
    // The nine-grid need not be looked at here: at the picture's own size its cuts fall in the
    // same places in source and target.
    const bool asItIs = picture.source == Rect{0, 0, own.width, own.height} && size == own && pixels == own;
    if (asItIs && tint == kWhite) return decoded(*picture.file);

    return findOrMake(keyOf(picture, size, pixels, tint), [&]() -> Sprite {
        const Sprite whole = decoded(*picture.file);
        if (!whole) return nullptr;
        // The file may have been rewritten in another size since it was measured.
        const auto toPixels = Transform::scaling(whole->width() / own.width, whole->height() / own.height);
        const Bitmap source = whole->part(toPixels.bounds(picture.source));
        // Four bytes are a single pixel, which looks the same at every size, so the sprite stays
        // one pixel too.
        const bool plain = source.bytes() == 4;
        auto sprite = std::make_shared<Bitmap>(stretched(source, picture, size, plain ? Size{1, 1} : pixels));
        sprite->tint(tint);
        return sprite;
    });
}

bool SpriteCache::prefetch(const PictureFile& file) {
    if (file.size.width * file.size.height < kLargePicture || m_entries.contains(file.identity)) return true;
    // A first request creates an empty future here; a later one finds it valid and does not start
    // the work again.
    std::future<Sprite>& decoding = m_decoding[file.identity];
    if (!decoding.valid()) decoding = std::async(std::launch::async, decode, file);
    return isReady(decoding);
}

SpriteCache::Sprite SpriteCache::decoded(const PictureFile& file) {
    return findOrMake(file.identity, [&] {
        // A future can be read only once, so it leaves the map before its result is taken. The
        // get() waits if the thread is still at work.
        auto decoding = m_decoding.extract(file.identity);
        return decoding ? decoding.mapped().get() : decode(file);
    });
}

SpriteCache::Sprite SpriteCache::findOrMake(const std::string& key, const std::function<Sprite()>& make) {
    auto entry = m_entries.find(key);
    if (entry == m_entries.end()) {
        // This may come back into this method for the whole picture and grow the map, so the place
        // for the new entry is sought only afterwards. A null result is stored as well, which
        // keeps a damaged picture from being decoded at each request.
        Sprite sprite = make();
        m_bytes += sprite ? sprite->bytes() : 0;
        entry = m_entries.emplace(key, Entry{std::move(sprite)}).first;
    }
    // A form is numbered after the whole picture it was just made from, so the whole picture is
    // the first of the two to go.
    entry->second.lastUse = ++m_uses;
    return entry->second.sprite;
}

void SpriteCache::trim(std::size_t capacity) {
    // What was decoded ahead counts too, whether or not it ever shows.
    std::erase_if(m_decoding, [&](auto& decoding) {
        if (!isReady(decoding.second)) return false;
        // The method for whole pictures would extract from the map that is being walked here; this
        // only reads the future and leaves the erasing to the walk.
        findOrMake(decoding.first, [&] { return m_decoding.at(decoding.first).get(); });
        return true;
    });
    if (m_bytes <= capacity) return;
    std::vector<decltype(m_entries)::iterator> idle;
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        // A count of 1 means that the cache alone holds the sprite. Null sprites count 0 and so
        // are never picked, which lets the loop below use the pointer unchecked.
        if (entry->second.sprite.use_count() == 1) idle.push_back(entry);
    }
    std::ranges::sort(idle, {}, [](auto entry) { return entry->second.lastUse; });
    // With 100 bytes held, a capacity of 60 and idle sprites of 30, 30 and 20, the first two go.
    // The total can stay above the capacity when the rest is in use.
    for (const auto entry : idle) {
        if (m_bytes <= capacity) break;
        m_bytes -= entry->second.sprite->bytes();
        m_entries.erase(entry);
    }
}

}  // namespace xq::platform
