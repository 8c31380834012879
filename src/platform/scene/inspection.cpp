#include <fmt/core.h>

#include "platform/paint/text_layout.h"
#include "platform/scene.h"
#include "platform/scene/placing.h"

namespace xq::platform {
namespace {

template <class Content, class Complete>
std::vector<Shown> collect(const SceneData& data, Complete complete) {
    std::vector<Shown> all;
    forEachVisible(data, [&](const Placed& placed) {
        const auto item = itemOf(data, placed);
        const auto* content = item ? std::get_if<Content>(&item->content) : nullptr;
        if (!content || placed.screenRect().intersected(placed.placement.clip).isEmpty()) return;
        all.push_back({placed.drawing.id,
                       placed.drawing.name,
                       {},
                       placed.screenRect(),
                       item->placement.tint,
                       item->placement.alpha});
        complete(all.back(), placed, *content);
    });
    return all;
}

std::string labelOf(const SceneData& data, int id) {
    const auto label = data.labels.find(id);
    return label == data.labels.end() ? fmt::format("#{}", id) : fmt::format("#{} ({})", id, label->second);
}

void describeChildren(const SceneData& data, const Drawing& parent, int depth, std::string& out) {
    for (const Drawing* d : parent.children) {
        out += fmt::format("{:{}}{} \"{}\" at {}, {} size {} x {} level {}{}\n", "", 2 * depth,
                           labelOf(data, d->id.value), d->name, d->position.x, d->position.y, d->size.width,
                           d->size.height, d->level, d->visible ? "" : " hidden");
        describeChildren(data, *d, depth + 1, out);
    }
}

}  // namespace

Point Scene::toScreen(DrawingId id, Point local) const {
    const Drawing* drawing = m_data.drawings.find(id);
    return drawing ? place(m_data, *drawing).placement.transform(local) : Point{};
}

DrawingId Scene::hitTest(Point point) const {
    const std::vector<DrawingId> found = drawingsAt(m_data, point);
    return found.empty() ? DrawingId{} : found.front();
}

std::optional<Rect> Scene::screenRect(DrawingId id) const {
    const Drawing* drawing = m_data.drawings.find(id);
    if (!drawing) return std::nullopt;
    for (const Drawing* ancestor = drawing; ancestor; ancestor = ancestor->parent) {
        if (!ancestor->visible) return std::nullopt;
    }
    return place(m_data, *drawing).screenRect();
}

std::vector<Shown> Scene::shownTexts() const {
    return collect<TextContent>(m_data, [](Shown& shown, const Placed&, const TextContent& text) {
        shown.content = text.layout->text();
        shown.color = shown.color * text.layout->color();
    });
}

std::vector<Shown> Scene::shownPictures() const {
    return collect<PictureContent>(m_data, [&](Shown& shown, const Placed& placed, const PictureContent&) {
        const ResourceId resource = placed.drawing.pictures.at(placed.pictureIndex).resource;
        shown.content = m_data.resource<ImageResource>(resource)->request.file;
    });
}

SceneCounts Scene::counts() const {
    return {m_data.resources.size(), m_data.anims.size(), m_data.props.size(), m_data.drawings.size()};
}

void Scene::label(int id, std::string name) {
    const bool exists = m_data.resources.find({id}) || m_data.anims.find({id}) || m_data.props.find({id}) ||
                        m_data.drawings.find({id});
    if (exists) m_data.labels[id] = std::move(name);
}

std::string Scene::describe() const {
    std::string out;
    describeChildren(m_data, m_data.root, 0, out);
    for (const auto& [id, anim] : m_data.anims) {
        out += fmt::format("{} from {} to {} in {} ms\n", labelOf(m_data, id.value), anim.course().from,
                           anim.course().to, anim.course().durationMs);
    }
    return out;
}

}  // namespace xq::platform
