/*
 * Turns a `Layout` into a tree of widgets and finds widgets in such a tree by name. `load` goes
 * down the nodes: for each one `loadNode` picks a loader by type name, the loader makes a single
 * widget, and `load` then adds the children to it. The loaders sit in a table held by `AppRun`,
 * which `registLoadFunc` can extend for scenes made later. Lookups end in `getNodeIf`, which
 * searches level by level and throws unless exactly one node fits.
 */
#include "ui/scene.h"

#include <map>
#include <vector>

#include <fmt/core.h>

#include "base/app_run.h"
#include "ui/atlas.h"
#include "ui/widgets.h"

namespace xq {
namespace {

using Keys = Layout::Keys;

template <class Widget, class... Args>
Owned<DrawingBase> makeWidget(const Keys& node, Args&&... args) {
    Owned<DrawingBase> widget = makeOwned<Widget>(std::forward<Args>(args)...);
    // Comes after construction, because a side of 0 in the node falls back to the size that the
    // widget has by then.
    Scene::setBaseInfo(*widget, node);
    return widget;
}

template <class Widget>
Owned<DrawingBase> loadGroup(const Keys& node) {
    return makeWidget<Widget>(node);
}

template <class Widget>
Owned<DrawingBase> loadImage(const Keys& node) {
    return makeWidget<Widget>(node, Scene::getResPath(node, node.file), ImageOptions{.grid = node.grid});
}

Owned<DrawingBase> loadButton2(const Keys& node) {
    std::optional<Picture> pressed;
    // Without a second file the button is told that it has no pressed picture, instead of getting
    // one with an empty path.
    if (!node.file2.empty()) pressed = Scene::getResPath(node, node.file2);
    return makeWidget<Button2>(node, Scene::getResPath(node, node.file), pressed,
                               ImageOptions{.grid = node.grid});
}

/// The node's size is the region of the text; the widget takes the size that the text renders to.
template <class Widget>
Owned<DrawingBase> loadText(const Keys& node) {
    Owned<Widget> widget = makeOwned<Widget>(node.string, node.size, node.style);
    // Sets these by hand, since `setBaseInfo` would replace the rendered size with the node's
    // region.
    widget->setName(node.name);
    widget->setPos(node.pos);
    widget->setVisible(node.visible);
    if constexpr (std::same_as<Widget, TextView>) widget->getTextDrawing().setName(node.name);
    return widget;
}

template <class Widget>
Owned<DrawingBase> loadChoice(const Keys& node) {
    std::vector<Picture> pictures;
    // Pictures count only as a pair. If either is missing the list stays empty, and a
    // `RadioButton` then takes the default ones.
    if (!node.file.empty() && !node.file2.empty()) pictures = {node.file, node.file2};
    return makeWidget<Widget>(node, pictures);
}

template <class Widget>
Owned<DrawingBase> loadScrollView(const Keys& node) {
    return makeWidget<Widget>(node, Rect::of(node.pos, node.size));
}

Owned<DrawingBase> loadSlider(const Keys& node) {
    return makeWidget<Slider>(node, node.pos, node.size.width);
}

// Maps a type name to the function that makes its widget. The empty name stands for a node that
// only groups others.
struct Loaders {
    std::map<std::string, Scene::Loader> loadFuncMap = {
        {"", loadGroup<Node>},
        {"Button", loadImage<Button>},
        {"Button2", loadButton2},
        {"Image", loadImage<Image>},
        {"Text", loadText<Text>},
        {"TextView", loadText<TextView>},
        {"EditText", loadText<EditText>},
        {"EditTextView", loadText<EditTextView>},
        {"CheckBoxGroup", loadGroup<CheckBoxGroup>},
        {"CheckBox", loadChoice<CheckBox>},
        {"RadioButtonGroup", loadGroup<RadioButtonGroup>},
        {"RadioButton", loadChoice<RadioButton>},
        {"ScrollView", loadScrollView<ScrollView>},
        {"ScrollViewEx", loadScrollView<ScrollViewEx>},
        {"Slider", loadSlider},
    };
};

Owned<DrawingBase> loadNode(const Keys& node) {
    const auto& loaders = AppRun::local<Loaders>().loadFuncMap;
    if (const auto loader = loaders.find(node.typeName); loader != loaders.end()) return loader->second(node);
    if (node.type > 0) throw std::invalid_argument(fmt::format("unknown kind \"{}\"", node.typeName));
    return loadGroup<Node>(node);
}

Owned<DrawingBase> load(const Layout& node, std::string_view layoutName) {
    Owned<DrawingBase> widget;
    // Covers this node's loader only. An error from a child already names that child, and catching
    // it here would wrap it again at each level on the way up.
    try {
        widget = loadNode(node.keys);
    } catch (const std::exception& error) {
        throw LayoutError(layoutName, node.keys.name, error.what());
    }
    for (const Layout& child : node.children) widget->addChild(load(child, layoutName));
    return widget;
}

using Drawings = std::vector<DrawingBase*>;

/// The descendants that match, on the least depth that has any.
template <class Predicate>
Drawings nearest(const DrawingBase& under, Predicate matches) {
    Drawings found;
    // Each round swaps out one level and collects the next. A match ends the search only after its
    // whole level has been seen, so the caller can tell one match from several. The starting node
    // itself is not tested.
    for (std::vector<const DrawingBase*> parents{&under}; found.empty() && !parents.empty();) {
        for (const DrawingBase* parent : std::exchange(parents, {})) {
            for (const auto& child : parent->getChildren()) {
                parents.push_back(child.get());
                if (matches(*child)) found.push_back(child.get());
            }
        }
    }
    return found;
}

// Climbs to the ancestor that has no parent and takes its name for the error text.
const std::string& layoutNameOf(const DrawingBase& drawing) {
    return drawing.getParent() ? layoutNameOf(*drawing.getParent()) : drawing.getName();
}

}  // namespace

LayoutError::LayoutError(std::string_view layout, std::string_view node, std::string_view problem)
    : std::logic_error(fmt::format(R"(layout "{}", node "{}": {})", layout, node, problem)) {}

// Resolves a path step by step, each from the node found before. For "up_seat/name" it first finds
// the nearest "up_seat" of any kind, then the nearest "name" of the wanted kind below it.
DrawingBase& getNodeIf(const DrawingBase& under, std::string_view path, bool (*isKind)(const DrawingBase*)) {
    const DrawingBase* parent = &under;
    for (std::string_view rest = path;;) {
        const std::size_t slash = rest.find('/');
        const bool isLast = slash == std::string_view::npos;
        const std::string_view name = rest.substr(0, slash);
        const auto isNamed = [&](const DrawingBase& node) { return node.getName() == name; };

        // The kind is part of the match in the last step, so a node with the right name but
        // another kind does not hide a deeper one that fits.
        const Drawings found = nearest(
            *parent, [&](const DrawingBase& node) { return isNamed(node) && (!isLast || isKind(&node)); });
        if (found.size() != 1) {
            // With nothing found, a second search by name alone tells a missing node from one of
            // the wrong kind.
            const auto problem = !found.empty()                      ? "several nodes have that name"
                                 : nearest(*parent, isNamed).empty() ? "no such node"
                                                                     : "it is of another kind";
            throw LayoutError(layoutNameOf(under), path, problem);
        }
        if (isLast) return *found.front();
        parent = found.front();
        rest.remove_prefix(slash + 1);
    }
}

void Scene::registLoadFunc(std::string_view typeName, Loader loader) {
    AppRun::local<Loaders>().loadFuncMap[std::string(typeName)] = std::move(loader);
}

void Scene::setBaseInfo(DrawingBase& widget, const Layout::Keys& node) {
    widget.setDebugName(node.typeName + "|" + node.name);
    widget.setName(node.name);
    widget.setPos(node.pos);
    // Each side falls back on its own: a node of 0 by 50 leaves a widget of 200 by 80 at 200 by
    // 50.
    widget.setSize(node.size.width > 0 ? node.size.width : widget.width(),
                   node.size.height > 0 ? node.size.height : widget.height());
    widget.setVisible(node.visible);
}

Picture Scene::getResPath(const Layout::Keys& node, std::string_view file) {
    return node.packFile.empty() ? Picture(file) : findInAtlas(node.packFile, file);
}

// The whole tree is made before it joins the engine's root, so a layout that fails to load adds
// nothing there.
Scene::Scene(const Layout& layout) : m_root(load(layout, layout.keys.name)) {
    m_root->addToRoot();
}

void Scene::dispose() {
    if (!m_root) return;
    // The hook comes first, so that it still gets the root before the tree is retired.
    unload(*m_root);
    m_root->retire();
}

}  // namespace xq
