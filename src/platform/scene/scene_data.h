#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/paint/display_list.h"
#include "platform/scene/animation.h"

namespace xq::platform {

struct ImageResource {
    ImageSpec request;
    /// Null when there is no such picture.
    std::shared_ptr<const PictureFile> file;
    bool released = false;
};
using TextResource = std::shared_ptr<const TextLayout>;
using NumbersResource = std::vector<double>;
using Resource = std::variant<ImageResource, TextResource, NumbersResource>;

struct Drawing {
    enum class Kind { Node, Image, Line, Shape };

    struct Picture {
        ResourceId resource;
        std::optional<Rect> source;
    };

    DrawingId id;
    Kind kind = Kind::Node;
    std::string name;

    Drawing* parent = nullptr;
    /// In the order of painting: by level, then by arrival.
    std::vector<Drawing*> children;
    int level = 0;
    long arrival = 0;

    Point position;
    Size size;
    bool visible = true;
    bool screenRelative = false;
    Color color = kWhite;
    std::optional<double> alpha;
    std::optional<Rect> clip;
    ResourceId clipShape;
    std::map<int, PropId> props;

    std::map<int, Picture> pictures;
    int pictureIndex = 0;
    std::optional<NineGrid> grid;

    ResourceId points;
    std::optional<std::pair<int, int>> pointRange;
    double lineWidth = 1;
    bool filled = false;

    bool pickable = true;
    TouchHandler onTouch;
    DragHandler onDrag;

    Rect rect() const { return {0, 0, size.width, size.height}; }
};

/// The objects of one kind, by id. They keep their addresses.
template <class ObjectId, class T>
class Table {
public:
    const T* find(ObjectId id) const {
        const auto entry = m_objects.find(id);
        return entry == m_objects.end() ? nullptr : &entry->second;
    }

    T* find(ObjectId id) {
        ++m_edits;
        return const_cast<T*>(std::as_const(*this).find(id));
    }

    T& add(ObjectId id, T object) {
        ++m_edits;
        return m_objects.emplace(id, std::move(object)).first->second;
    }

    // An object's handlers may own things that call the scene as they go, so it leaves the table first.
    void erase(ObjectId id) {
        ++m_edits;
        m_objects.extract(id);
    }

    void clear() {
        ++m_edits;
        std::exchange(m_objects, {});
    }

    /// Grows with every access that could have changed something.
    long edits() const { return m_edits; }
    int size() const { return static_cast<int>(m_objects.size()); }
    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::map<ObjectId, T> m_objects;
    long m_edits = 0;
};

/// What stands behind a `Scene`, open to the engine's own parts.
struct SceneData {
    const Clock& clock;
    /// Where pictures are looked for, in order.
    std::vector<std::filesystem::path> folders;
    /// Texts arrive in the Windows display's code page.
    bool codePageText = false;

    Table<ResourceId, Resource> resources;
    Table<AnimId, Animation> anims;
    Table<PropId, PropSpec> props;
    Table<DrawingId, Drawing> drawings;
    Drawing root;
    std::unordered_map<int, std::string> labels;
    std::set<std::string> missingFiles;

    /// The time that the properties show.
    Animation::Time tickTime{};
    int lastId = 0;
    long lastArrival = 0;

    long edits() const { return resources.edits() + anims.edits() + props.edits() + drawings.edits(); }

    template <class ObjectId>
    ObjectId newId() {
        return ObjectId{++lastId};
    }

    template <class Kind>
    const Kind* resource(ResourceId id) const {
        return std::get_if<Kind>(resources.find(id));
    }

    std::optional<double> valueOf(AnimId id, Animation::Time time) const;
};

}  // namespace xq::platform
