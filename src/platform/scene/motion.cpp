#include "platform/scene/motion.h"

#include "platform/overloaded.h"
#include "platform/scene.h"
#include "platform/scene/placing.h"

namespace xq::platform {
namespace {

std::vector<Channel> channelsOf(const PropSpec& property) {
    using Channels = std::vector<Channel>;
    return std::visit(Overloaded{[](const prop::Translate& p) {
                                     return Channels{p.x, p.y};
                                 },
                                 [](const prop::Rotate& p) { return Channels{p.degrees}; },
                                 [](const prop::Scale& p) {
                                     return Channels{p.x, p.y};
                                 },
                                 [](const prop::Tint& p) {
                                     return Channels{p.r, p.g, p.b};
                                 },
                                 [](const prop::Transparency& p) { return Channels{p.alpha}; },
                                 [](const prop::ImageIndex& p) { return Channels{p.index}; },
                                 [](const prop::Clip& p) {
                                     return Channels{p.x, p.y, p.width, p.height};
                                 },
                                 [](const prop::PointSize& p) { return Channels{p.size}; },
                                 [](const prop::LineWidth& p) { return Channels{p.width}; }},
                      property);
}

bool isMoving(const SceneData& data, const PropSpec& property) {
    return std::ranges::any_of(channelsOf(property), [&](const Channel& channel) {
        const auto* id = std::get_if<AnimId>(&channel);
        const Animation* anim = id ? data.anims.find(*id) : nullptr;
        return anim && !anim->isAtRest(data.tickTime);
    });
}

}  // namespace

std::vector<AnimId> beginTick(SceneData& data, Animation::Time now) {
    data.tickTime = now;
    std::vector<AnimId> due;
    for (const auto& [id, anim] : data.anims) {
        if (const auto next = anim.nextEvent(); next && *next <= now) due.push_back(id);
    }
    return due;
}

void reportEvent(SceneData& data, AnimId id) {
    if (Animation* anim = data.anims.find(id)) anim->handler({anim->course().mode, id, anim->takeEvent()});
}

std::optional<Animation::Time> nextEvent(const SceneData& data) {
    std::optional<Animation::Time> earliest;
    for (const auto& [id, anim] : data.anims) {
        const auto next = anim.handler ? anim.nextEvent() : std::nullopt;
        if (next && (!earliest || next < earliest)) earliest = next;
    }
    return earliest;
}

Movers::Movers(const SceneData& data) : m_data(&data), m_edits(data.edits()) {
    search(data.root);
}

void Movers::search(const Drawing& drawing) {
    if (!drawing.visible) return;
    const std::size_t known = m_props.size();
    for (const auto& [slot, id] : drawing.props) {
        const PropSpec* property = m_data->props.find(id);
        if (!property || !isMoving(*m_data, *property)) continue;
        m_props.push_back(property);
        m_onlySlide = m_onlySlide && std::holds_alternative<prop::Translate>(*property);
    }
    if (m_props.size() > known) m_drawings.push_back(&drawing);
    for (const Drawing* child : drawing.children) search(*child);
}

bool Movers::areAtRest() const {
    return std::ranges::none_of(m_props,
                                [&](const PropSpec* property) { return isMoving(*m_data, *property); });
}

DisplayList Movers::items() const {
    DisplayList list;
    for (const Drawing* drawing : m_drawings) {
        forEachVisible(*m_data, *drawing, [&](const Placed& placed) {
            if (auto item = itemOf(*m_data, placed)) list.push_back(std::move(*item));
        });
    }
    return list;
}

std::optional<double> SceneData::valueOf(AnimId id, Animation::Time time) const {
    const Animation* anim = anims.find(id);
    if (!anim) return std::nullopt;
    const double value = anim->valueAt(time);
    if (!anim->course().table) return value;
    const auto* table = resource<NumbersResource>(anim->course().table);
    if (!table || table->empty()) return std::nullopt;
    return (*table)[static_cast<std::size_t>(std::clamp<double>(value, 0, double(table->size() - 1)))];
}

AnimId Scene::createAnim(const AnimSpec& anim) {
    const auto id = m_data.newId<AnimId>();
    m_data.anims.add(id, {anim, m_data.clock.elapsed()});
    return id;
}

void Scene::setAnimHandler(AnimId id, Callback<void(const AnimEvent&)> handler) {
    if (Animation* anim = m_data.anims.find(id)) std::swap(anim->handler, handler);
}

std::optional<double> Scene::animValue(AnimId id) const {
    return m_data.valueOf(id, m_data.clock.elapsed());
}

void Scene::destroy(AnimId id) {
    m_data.labels.erase(id.value);
    m_data.anims.erase(id);
}

PropId Scene::createProp(const PropSpec& prop) {
    const auto id = m_data.newId<PropId>();
    m_data.props.add(id, prop);
    return id;
}

void Scene::replaceProp(PropId id, const PropSpec& prop) {
    if (PropSpec* property = m_data.props.find(id)) *property = prop;
}

bool Scene::attachProp(DrawingId drawing, PropId prop, int slot) {
    Drawing* holder = m_data.drawings.find(drawing);
    if (!holder || !m_data.props.find(prop)) return false;
    holder->props[slot] = prop;
    return true;
}

bool Scene::detachSlot(DrawingId drawing, int slot) {
    Drawing* holder = m_data.drawings.find(drawing);
    return holder && holder->props.erase(slot) > 0;
}

bool Scene::detachProp(DrawingId drawing, PropId prop) {
    Drawing* holder = m_data.drawings.find(drawing);
    return holder && std::erase_if(holder->props, [&](const auto& slot) { return slot.second == prop; }) > 0;
}

void Scene::destroy(PropId id) {
    for (const auto& [drawingId, drawing] : m_data.drawings) {
        if (!drawing.props.empty()) detachProp(drawingId, id);
    }
    m_data.labels.erase(id.value);
    m_data.props.erase(id);
}

}  // namespace xq::platform
