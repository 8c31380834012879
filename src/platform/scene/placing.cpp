#include "platform/scene/placing.h"

#include "platform/paint/text_layout.h"

namespace xq::platform {
namespace {

Polygon pointsOf(const SceneData& data, ResourceId id) {
    Polygon points;
    if (const auto* numbers = data.resource<NumbersResource>(id)) {
        for (std::size_t i = 0; i + 1 < numbers->size(); i += 2)
            points.push_back({(*numbers)[i], (*numbers)[i + 1]});
    }
    return points;
}

bool encloses(const Polygon& polygon, Point p) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

/// Places one drawing under its parent, a property at a time.
class Placer {
public:
    Placer(const SceneData& data, const Drawing& drawing, const Placement& inherited)
        : m_data(data),
          m_drawing(drawing),
          m_parent(drawing.screenRelative ? Transform{} : inherited.transform),
          m_placed{drawing, inherited, drawing.pictureIndex, drawing.lineWidth} {}

    Placed place() && {
        Placement& placement = m_placed.placement;
        placement.alpha *= std::clamp(m_drawing.alpha.value_or(1), 0.0, 1.0);
        if (m_drawing.clip) clipTo(*m_drawing.clip);
        if (m_drawing.clipShape)
            placement.clipShapes.push_back(m_parent(pointsOf(m_data, m_drawing.clipShape)));
        for (const auto& [slot, id] : m_drawing.props) {
            if (const PropSpec* property = m_data.props.find(id)) std::visit(*this, *property);
        }
        placement.transform = m_parent * Transform::translation(m_origin.x, m_origin.y) * m_shape;
        return std::move(m_placed);
    }

    // Offsets stay out of the shape, so that a scaled piece slides no further than a plain one.
    void operator()(const prop::Translate& p) {
        m_origin = {m_origin.x + read(p.x, 0), m_origin.y + read(p.y, 0)};
    }
    void operator()(const prop::Rotate& p) { reshape(Transform::rotation(read(p.degrees, 0)), p.pivot); }
    void operator()(const prop::Scale& p) {
        reshape(Transform::scaling(read(p.x, 1), read(p.y, 1)), p.pivot);
    }
    void operator()(const prop::ImageIndex& p) {
        m_placed.pictureIndex = int(read(p.index, m_placed.pictureIndex));
    }
    void operator()(const prop::PointSize& p) { m_placed.pointSize = read(p.size, m_placed.pointSize); }
    void operator()(const prop::LineWidth& p) { m_placed.lineWidth = read(p.width, m_placed.lineWidth); }

    void operator()(const prop::Tint& p) {
        const auto level = [&](const Channel& channel) {
            return int(std::clamp(read(channel, 255), 0.0, 255.0));
        };
        m_placed.placement.tint = m_placed.placement.tint * Color{level(p.r), level(p.g), level(p.b)};
    }

    void operator()(const prop::Transparency& p) {
        m_placed.placement.alpha *= std::clamp(read(p.alpha, 1), 0.0, 1.0);
    }

    void operator()(const prop::Clip& p) {
        clipTo({read(p.x, m_drawing.position.x), read(p.y, m_drawing.position.y),
                read(p.width, m_drawing.size.width), read(p.height, m_drawing.size.height)});
    }

private:
    double read(const Channel& channel, double otherwise) const {
        if (const auto* fixed = std::get_if<double>(&channel)) return *fixed;
        const auto* anim = std::get_if<AnimId>(&channel);
        return anim ? m_data.valueOf(*anim, m_data.tickTime).value_or(otherwise) : otherwise;
    }

    void reshape(const Transform& change, const Pivot& pivot) {
        const Point center = pivot.mode == kCenterDrawing ? m_drawing.rect().center()
                             : pivot.mode == kCenterXY    ? pivot.point
                                                          : Point{};
        m_shape = m_shape * change.around(center);
    }

    void clipTo(const Rect& rect) {
        Placement& placement = m_placed.placement;
        placement.clip = rect.isEmpty() ? Rect{} : placement.clip.intersected(m_parent.bounds(rect));
        if (!m_parent.isUpright()) placement.clipShapes.push_back(m_parent(cornersOf(rect)));
    }

    const SceneData& m_data;
    const Drawing& m_drawing;
    Transform m_parent;
    Placed m_placed;
    Point m_origin = m_drawing.position;
    Transform m_shape;
};

void visitChildren(const SceneData& data, const Drawing& parent, const Placement& inherited,
                   const std::function<void(const Placed&)>& visit) {
    for (const Drawing* child : parent.children) {
        if (!child->visible) continue;
        const Placed placed = Placer(data, *child, inherited).place();
        visit(placed);
        visitChildren(data, *child, placed.placement, visit);
    }
}

using Content = decltype(Item::content);

std::shared_ptr<const PictureFile> nextPage(const SceneData& data, const Placed& placed) {
    const auto next = placed.drawing.pictures.upper_bound(placed.pictureIndex);
    if (next == placed.drawing.pictures.end()) return nullptr;
    const auto* image = data.resource<ImageResource>(next->second.resource);
    return image ? image->file : nullptr;
}

std::optional<Content> imageContent(const SceneData& data, const Placed& placed) {
    const auto shown = placed.drawing.pictures.find(placed.pictureIndex);
    if (shown == placed.drawing.pictures.end() || placed.drawing.rect().isEmpty()) return std::nullopt;
    const Drawing::Picture& picture = shown->second;
    const auto sourceIn = [&](Size whole) {
        return picture.source.value_or(Rect{0, 0, whole.width, whole.height});
    };

    if (const auto* text = data.resource<TextResource>(picture.resource)) {
        const Rect source = sourceIn((*text)->size());
        if (!source.isEmpty()) return TextContent{*text, source};
    }
    const auto* image = data.resource<ImageResource>(picture.resource);
    if (!image || !image->file || image->released) return std::nullopt;
    return PictureContent{image->file, sourceIn(image->file->size), placed.drawing.grid,
                          image->request.filter, nextPage(data, placed)};
}

Content shapeContent(const SceneData& data, const Placed& placed) {
    const Drawing& drawing = placed.drawing;
    Polygon points = pointsOf(data, drawing.points);
    if (drawing.pointRange) {
        const auto [first, last] = *drawing.pointRange;
        points.resize(std::clamp<long>(last + 1L, 0, std::ssize(points)));
        points.erase(points.begin(), points.begin() + std::clamp<long>(first, 0, std::ssize(points)));
    }
    const bool closed = drawing.kind == Drawing::Kind::Shape;
    return ShapeContent{std::move(points), closed, closed && drawing.filled, placed.lineWidth,
                        placed.pointSize};
}

bool isUnder(const Placed& placed, Point point) {
    const Placement& placement = placed.placement;
    const auto toLocal = placement.transform.inverse();
    return toLocal && placed.drawing.rect().contains((*toLocal)(point)) && placement.clip.contains(point) &&
           std::ranges::all_of(placement.clipShapes,
                               [&](const Polygon& shape) { return encloses(shape, point); });
}

}  // namespace

Placed place(const SceneData& data, const Drawing& drawing) {
    return Placer(data, drawing, drawing.parent ? place(data, *drawing.parent).placement : Placement{})
        .place();
}

void forEachVisible(const SceneData& data, const std::function<void(const Placed&)>& visit) {
    visitChildren(data, data.root, {}, visit);
}

void forEachVisible(const SceneData& data, const Drawing& top,
                    const std::function<void(const Placed&)>& visit) {
    const Placed placed = place(data, top);
    visit(placed);
    visitChildren(data, top, placed.placement, visit);
}

std::optional<Item> itemOf(const SceneData& data, const Placed& placed) {
    const Drawing& drawing = placed.drawing;
    if (drawing.kind == Drawing::Kind::Node || placed.placement.alpha <= 0) return std::nullopt;
    auto content =
        drawing.kind == Drawing::Kind::Image ? imageContent(data, placed) : shapeContent(data, placed);
    if (!content) return std::nullopt;
    Item item{drawing.id.value, placed.placement, drawing.size, std::move(*content)};
    item.placement.tint = item.placement.tint * drawing.color;
    return item;
}

DisplayList displayListOf(const SceneData& data, bool outlined) {
    DisplayList list;
    forEachVisible(data, [&](const Placed& placed) {
        if (auto item = itemOf(data, placed)) list.push_back(std::move(*item));
        if (outlined && placed.drawing.kind == Drawing::Kind::Image) {
            list.push_back({-placed.drawing.id.value,
                            {.transform = placed.placement.transform, .tint = {0, 255, 0}},
                            placed.drawing.size,
                            ShapeContent{cornersOf(placed.drawing.rect()), true}});
        }
    });
    return list;
}

std::vector<DrawingId> drawingsAt(const SceneData& data, Point point) {
    std::vector<DrawingId> found;
    forEachVisible(data, [&](const Placed& placed) {
        const Drawing& drawing = placed.drawing;
        if (drawing.pickable && (drawing.onTouch || drawing.onDrag) && isUnder(placed, point)) {
            found.push_back(drawing.id);
        }
    });
    std::ranges::reverse(found);
    return found;
}

}  // namespace xq::platform
