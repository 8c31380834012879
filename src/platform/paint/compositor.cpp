/*
 * Turns display lists into layers measured in frame pixels and repaints only the rectangles where
 * they changed. `paint` has `update` match the items by key with the layers of the call before,
 * while `patch` replaces single layers in place. Both gather damage, and `paintArea` then looks in
 * each damaged rectangle for the topmost layer that hides what lies below, and has `paintLayer`
 * draw from there upwards. Layers are bound to the frame's size through `m_view` and `m_frame`, so
 * a frame of another size discards them all.
 */
#include "platform/paint/compositor.h"

#include <array>
#include <unordered_map>

#include "platform/overloaded.h"
#include "platform/paint/blit.h"
#include "platform/paint/canvas.h"
#include "platform/paint/text_layout.h"

namespace xq::platform {
namespace {

constexpr std::size_t kMinCacheBytes = 48 << 20;
constexpr std::size_t kCachedFrames = 4;
constexpr std::size_t kMaxDamageRects = 16;
/// In pixels. Painting around anything smaller costs more than it saves.
constexpr double kLargeArea = 400 * 400;
/// A larger drawing is stretched from a sprite of this side.
constexpr double kMaxSpriteSide = 8192;

/// Rounds the corner and the size apart, so that a moving picture keeps its sprite.
Rect snapped(const Rect& r) {
    // The size ignores the position: 100.2 gives 100 and 100.3 gives 101 wherever the item is.
    // `rounded` would make an item 100.2 wide 101 pixels at x = 0.4 but 100 at x = 0.6, and each
    // change of size would need another sprite.
    const auto side = [](double length) { return std::max(1.0, std::ceil(length - 0.25)); };
    return {std::round(r.x), std::round(r.y), side(r.width), side(r.height)};
}

Rect rounded(const Rect& r) {
    return {std::round(r.x), std::round(r.y), std::round(r.right()) - std::round(r.x),
            std::round(r.bottom()) - std::round(r.y)};
}

/// Joins what overlaps, so that no pixel is painted twice.
void addDamage(std::vector<Rect>& damage, Rect rect) {
    if (rect.isEmpty()) return;
    const auto joins = [&](const Rect& other) {
        // Once the list is full, anything joins its first entry, which bounds the number of
        // rectangles at the cost of some extra painting.
        return damage.size() >= kMaxDamageRects || !other.intersected(rect).isEmpty();
    };
    // The search starts over after each union, because the grown rectangle may overlap entries
    // that the smaller one missed.
    for (auto other = std::ranges::find_if(damage, joins); other != damage.end();
         other = std::ranges::find_if(damage, joins)) {
        rect = rect.united(*other);
        damage.erase(other);
    }
    damage.push_back(rect);
}

/// `middle` and the four strips of `whole` around it.
std::array<Rect, 5> cutAround(const Rect& whole, const Rect& middle) {
    // The upper and lower strips take the full width and the side strips only the height of
    // `middle`, so the five tile `whole` without overlap. `middle` must lie inside `whole`; where
    // it touches an edge, that strip is empty.
    return {middle, Rect{whole.x, whole.y, whole.width, middle.y - whole.y},
            Rect{whole.x, middle.bottom(), whole.width, whole.bottom() - middle.bottom()},
            Rect{whole.x, middle.y, middle.x - whole.x, middle.height},
            Rect{middle.right(), middle.y, whole.right() - middle.right(), middle.height}};
}

/// Stretches the shown part of a text over its drawing.
Transform textTransform(const Item& item, const TextContent& text) {
    // The right-hand transform applies first. With a source that starts at 20 and is 100 wide,
    // shown 200 wide, the point 70 goes to 50 and then to 100.
    return Transform::scaling(item.size.width / text.source.width, item.size.height / text.source.height) *
           Transform::translation(-text.source.x, -text.source.y);
}

bool isCut(const TextContent& text) {
    return text.source != Rect{0, 0, text.layout->size().width, text.layout->size().height};
}

/// What the item may touch, in its own coordinates.
Rect extentOf(const Item& item) {
    // Glyphs may overhang the layout's size, so whole text is measured by its ink. Cut text is
    // clipped to the item when painted and needs no more than its rectangle.
    if (const auto* text = std::get_if<TextContent>(&item.content); text && !isCut(*text)) {
        return textTransform(item, *text).bounds(text->layout->ink());
    }
    if (const auto* shape = std::get_if<ShapeContent>(&item.content)) {
        return boundsOf(shape->points).inflated(std::max(shape->lineWidth, shape->pointSize));
    }
    return item.rect();
}

void paintText(Canvas& canvas, const Item& item, const TextContent& text) {
    // Clips before the transform, while the canvas is still in the item's coordinates.
    if (isCut(text)) canvas.clip(item.rect());
    canvas.transform(textTransform(item, text));
    text.layout->draw(canvas, {}, text.layout->color() * item.placement.tint, item.placement.alpha);
}

void paintShape(Canvas& canvas, const Item& item, const ShapeContent& shape) {
    canvas.setColor(item.placement.tint, item.placement.alpha);
    canvas.trace(shape.points);
    if (shape.closed) cairo_close_path(canvas);
    cairo_set_line_width(canvas, shape.lineWidth);
    cairo_set_line_join(canvas, CAIRO_LINE_JOIN_ROUND);
    (shape.filled ? cairo_fill : cairo_stroke)(canvas);
    if (shape.pointSize <= 0) return;
    for (const Point& point : shape.points) canvas.fill(Rect{point.x, point.y}.inflated(shape.pointSize / 2));
}

}  // namespace

Transform letterbox(Size frame) {
    const double scale = std::min(frame.width / kScreen.width, frame.height / kScreen.height);
    // The margins are whole pixels, so that the view adds no fraction to positions. The 0.01 keeps
    // a margin that arithmetic left at 239.9999 from dropping to 239.
    return Transform::translation(std::floor((frame.width - kScreen.width * scale) / 2 + 0.01),
                                  std::floor((frame.height - kScreen.height * scale) / 2 + 0.01)) *
           Transform::scaling(scale, scale);
}

bool Compositor::Layer::isPlainSprite() const {
    // The conditions under which `blit` can stand in for cairo, apart from the size. Any
    // transparency, turn or clip shape needs the general path.
    return sprite && item.placement.alpha >= 1 && transform.isUpright() && item.placement.clipShapes.empty();
}

bool Compositor::Layer::fitsItsSprite() const {
    return sprite->width() == target.width && sprite->height() == target.height;
}

Rect Compositor::Layer::findSolid() const {
    if (!isPlainSprite()) return {};
    if (sprite->isOpaque()) return bounds;
    // The scan for an opaque core is spent only on large layers. The core is in the sprite's
    // pixels, and can merely be shifted into place when sprite and target have the same size.
    if (target.area() < kLargeArea || !fitsItsSprite()) return {};
    return Transform::translation(target.x, target.y).bounds(sprite->opaqueCore()).intersected(bounds);
}

bool Compositor::prepare(const DisplayList& list) {
    const auto isShown = [&](const PictureContent& picture) {
        return std::ranges::any_of(m_layers, [&](const Layer& layer) {
            const auto* shown = std::get_if<PictureContent>(&layer.item.content);
            return shown && shown->file == picture.file;
        });
    };
    bool ready = true;
    for (const Item& item : list) {
        const auto* picture = std::get_if<PictureContent>(&item.content);
        // A file that some layer already shows is skipped, together with its `upcoming` picture.
        if (!picture || isShown(*picture)) continue;
        // The loop goes on after a miss, so that all the new pictures get requested in one pass.
        // `upcoming` is requested too, but does not hold up the answer.
        if (!m_sprites.prefetch(*picture->file)) ready = false;
        if (picture->upcoming) m_sprites.prefetch(*picture->upcoming);
    }
    return ready;
}

std::vector<Rect> Compositor::paint(DisplayList list, Bitmap& frame) {
    if (frame.rect() != m_frame) {
        m_frame = frame.rect();
        m_view = letterbox(m_frame.size());
        m_layers.clear();
        invalidate();
    }
    std::vector<Rect> damage = update(std::move(list));
    // `update` has to run even when the whole frame is repainted, because it builds the layers.
    if (!std::exchange(m_frameIsValid, true)) damage = {m_frame};
    paintDamage(damage, frame);
    // At 1920 by 1080, four frames are about 33 million bytes and the 48 MiB floor decides. At
    // 2560 by 1440 they are about 59 million and take over.
    m_sprites.trim(std::max(kMinCacheBytes, kCachedFrames * frame.bytes()));
    return damage;
}

std::vector<Rect> Compositor::patch(DisplayList items, Bitmap& frame) {
    std::vector<Rect> damage;
    for (Item& item : items) {
        // From the top, where the things that move usually are.
        const auto layer = std::ranges::find(m_layers.rbegin(), m_layers.rend(), item.key,
                                             [](const Layer& each) { return each.item.key; });
        // Items with an unknown key are ignored, since a patch can neither add a layer nor reorder
        // them. The frame must be the one that `paint` last filled: neither its size nor
        // `m_frameIsValid` is looked at here.
        if (layer == m_layers.rend() || layer->item == item) continue;
        // The old bounds are taken before the layer is replaced, because whatever it uncovers has
        // to be painted again.
        addDamage(damage, layer->bounds);
        *layer = makeLayer(std::move(item));
        addDamage(damage, layer->bounds);
    }
    paintDamage(damage, frame);
    return damage;
}

void Compositor::paintDamage(const std::vector<Rect>& damage, Bitmap& frame) {
    if (damage.empty()) return;
    // Counts each draw, so a picture that crosses two damaged rectangles counts twice. When
    // nothing is damaged, the earlier count stands.
    m_picturesDrawn = 0;
    Canvas canvas(frame);
    for (const Rect& area : damage) paintArea(canvas, area);
}

std::vector<Rect> Compositor::update(DisplayList list) {
    std::vector<Layer> before = std::exchange(m_layers, {});
    std::unordered_map<int, std::size_t> places(before.size());
    for (std::size_t place = 0; place < before.size(); ++place) places.emplace(before[place].item.key, place);

    std::vector<Rect> damage;
    std::size_t highest = 0;
    m_layers.reserve(list.size());
    for (Item& item : list) {
        const auto known = places.find(item.key);
        if (known == places.end() || before[known->second].item != item) {
            // A changed item leaves its key in `places`, so the last loop also damages the spot
            // where it used to be.
            addDamage(damage, m_layers.emplace_back(makeLayer(std::move(item))).bounds);
            continue;
        }
        const Layer& kept = m_layers.emplace_back(std::move(before[known->second]));
        // Only layers that moved up past another are damaged. If A, B, C become B, C, A, then B
        // and C raise `highest` to 2, and A, from place 0, is the one repainted. That is enough,
        // because any overlap whose order changed lies within A.
        const bool hasRisen = known->second < highest;
        if (hasRisen) addDamage(damage, kept.bounds);
        highest = std::max(highest, known->second);
        // What remains in the map was removed or changed. A second item with the same key also
        // finds nothing here and gets a layer of its own, not one already moved from.
        places.erase(known);
    }
    for (const auto& [key, place] : places) addDamage(damage, before[place].bounds);
    return damage;
}

Compositor::Layer Compositor::makeLayer(Item item) {
    Layer layer{.item = std::move(item)};
    layer.transform = m_view * layer.item.placement.transform;
    layer.clip = rounded(m_view.bounds(layer.item.placement.clip)).intersected(m_frame);
    const Rect extent = layer.transform.bounds(extentOf(layer.item));
    // cairo stops drawing for good at a transform that it cannot undo.
    if (!layer.transform.inverse() || extent.intersected(layer.clip).isEmpty()) return layer;

    layer.target = snapped(extent);
    layer.sprite = makeSprite(layer);
    // Smoothed edges and glyphs set on whole pixels reach a little further than their outlines.
    const bool exact = layer.sprite && layer.transform.isUpright();
    layer.bounds = (exact ? layer.target : rounded(extent.inflated(2))).intersected(layer.clip);
    // Must come last, as it reads the sprite, the target and the bounds.
    layer.solid = layer.findSolid();
    return layer;
}

SpriteCache::Sprite Compositor::makeSprite(const Layer& layer) {
    const Item& item = layer.item;
    const Transform& t = layer.transform;
    // The lengths of the transform's columns are the scales along the item's own axes, whatever
    // its angle. A quarter turn at double size has `xx` 0 and `yx` 2, which still gives 2, so a
    // turning item keeps the size of its sprite.
    const Rect full =
        snapped({0, 0, item.size.width * std::hypot(t.xx, t.yx), item.size.height * std::hypot(t.xy, t.yy)});
    const Size pixels{std::min(full.width, kMaxSpriteSide), std::min(full.height, kMaxSpriteSide)};
    if (const auto* picture = std::get_if<PictureContent>(&item.content)) {
        return m_sprites.get(*picture, item.size, pixels, item.placement.tint);
    }
    const auto* content = std::get_if<ArtworkContent>(&item.content);
    // Text and shapes have no sprite and are drawn afresh by `paintLayer`.
    if (!content) return nullptr;
    auto sprite = std::make_shared<Bitmap>(int(pixels.width), int(pixels.height), false);
    Canvas canvas(*sprite);
    canvas.transform(Transform::scaling(pixels.width / item.size.width, pixels.height / item.size.height));
    content->artwork->draw(canvas);
    return sprite;
}

void Compositor::paintArea(Canvas& canvas, const Rect& area) {
    // Also keeps empty strips out of the search below, where an area of zero would let any layer
    // pass for a base.
    if (area.isEmpty()) return;
    // Nothing under the board, or under a dialog, needs painting.
    const auto base = std::ranges::find_if(m_layers.rbegin(), m_layers.rend(), [&](const Layer& layer) {
        // A small area must be covered entirely, a large one by at least 160000 pixels. In an area
        // of 1000 by 1000, a solid part of 500 by 500 is worth cutting around, and one of 300 by
        // 300 is not.
        return layer.solid.intersected(area).area() >= std::min(area.area(), kLargeArea);
    });
    if (base != m_layers.rend() && !base->solid.encloses(area)) {
        // Each part searches again for its own base, so the strips may find a different one
        // further down.
        for (const Rect& part : cutAround(area, base->solid.intersected(area))) paintArea(canvas, part);
        return;
    }

    if (base == m_layers.rend()) {
        canvas.setColor(kBlack);
        canvas.fill(area);
    }
    // `base.base()` points one past the layer that was found, hence the step back.
    const auto lowest = base == m_layers.rend() ? m_layers.begin() : std::prev(base.base());
    for (auto layer = lowest; layer != m_layers.end(); ++layer) {
        const Rect part = layer->bounds.intersected(area);
        if (!part.isEmpty()) paintLayer(canvas, *layer, part);
    }
}

void Compositor::paintLayer(Canvas& canvas, const Layer& layer, const Rect& area) {
    if (layer.sprite) ++m_picturesDrawn;
    if (layer.isPlainSprite() && layer.fitsItsSprite()) {
        // Where the layer is solid throughout `area`, its pixels are copied instead of blended.
        blit(canvas.target(), *layer.sprite, {layer.target.x, layer.target.y}, area,
             layer.solid.encloses(area));
        return;
    }

    const Canvas::Saved saved(canvas);
    const Item& item = layer.item;
    canvas.clip(area);
    for (const Polygon& shape : item.placement.clipShapes) {
        // Clip shapes are in screen coordinates, so they pass through `m_view` alone, before the
        // layer's own transform is set. Each one narrows the clip further.
        canvas.trace(m_view(shape));
        cairo_clip(canvas);
    }

    // An upright sprite goes to its snapped target in frame pixels. Anything else is drawn in the
    // item's coordinates under the full transform.
    const bool onWholePixels = layer.sprite && layer.transform.isUpright();
    if (!onWholePixels) canvas.transform(layer.transform);
    if (layer.sprite) {
        canvas.draw(*layer.sprite, onWholePixels ? layer.target : item.rect(), item.placement.alpha);
    }
    std::visit(
        Overloaded{[&](const TextContent& text) { paintText(canvas, item, text); },
                   [&](const ShapeContent& shape) { paintShape(canvas, item, shape); }, [](const auto&) {}},
        item.content);
}

}  // namespace xq::platform
