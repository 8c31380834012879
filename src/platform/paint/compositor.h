#pragma once

#include <vector>

#include "platform/paint/display_list.h"
#include "platform/paint/sprite_cache.h"

namespace xq::platform {

/// Takes `kScreen` to the largest rectangle of its shape in the middle of a frame.
Transform letterbox(Size frame);

/// Paints display lists into a frame. It compares each list with the one before and paints only where
/// they differ, so no change to the scene has to say what it damaged.
class Compositor {
public:
    /// Has the large pictures that are new in `list` decoded, side by side on other threads. Answers whether
    /// `paint` would find them ready.
    bool prepare(const DisplayList& list);

    /// `frame` must still hold what the last call left in it. Yields the rectangles that were painted.
    std::vector<Rect> paint(DisplayList list, Bitmap& frame);

    /// Like `paint`, for a list that differs from the last one in no more than these of its items.
    std::vector<Rect> patch(DisplayList items, Bitmap& frame);

    /// For a frame whose contents are lost.
    void invalidate() { m_frameIsValid = false; }

    std::size_t pictureBytes() const { return m_sprites.bytes(); }
    /// How many times the last frame drew a picture.
    int picturesDrawn() const { return m_picturesDrawn; }

private:
    /// An item in the frame's pixels.
    struct Layer {
        Item item;
        Transform transform;
        Rect clip;
        /// Where an upright sprite lies.
        Rect target;
        /// All that it may touch.
        Rect bounds;
        /// Where nothing shows through it.
        Rect solid;
        SpriteCache::Sprite sprite;

        bool isPlainSprite() const;
        bool fitsItsSprite() const;
        Rect findSolid() const;
    };

    std::vector<Rect> update(DisplayList list);
    Layer makeLayer(Item item);
    SpriteCache::Sprite makeSprite(const Layer& layer);
    void paintDamage(const std::vector<Rect>& damage, Bitmap& frame);
    void paintArea(Canvas& canvas, const Rect& area);
    void paintLayer(Canvas& canvas, const Layer& layer, const Rect& area);

    SpriteCache m_sprites;
    std::vector<Layer> m_layers;
    Rect m_frame;
    Transform m_view;
    bool m_frameIsValid = false;
    int m_picturesDrawn = 0;
};

}  // namespace xq::platform
