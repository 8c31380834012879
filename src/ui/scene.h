#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/drawing_base.h"
#include "ui/layout.h"

namespace xq {

/// A layout and the code that uses it disagree. The text names the layout and the node.
class LayoutError : public std::logic_error {
public:
    LayoutError(std::string_view layout, std::string_view node, std::string_view problem);
};

DrawingBase& getNodeIf(const DrawingBase& under, std::string_view path, bool (*isKind)(const DrawingBase*));

/// The `T` of that name, at any depth under a drawing. Of several the least deep one is meant; where that
/// does not decide, name ancestors too: "up_seat/name". Throws a `LayoutError` unless there is exactly one.
template <std::derived_from<DrawingBase> T = DrawingBase>
T& getNode(const DrawingBase& under, std::string_view path) {
    return static_cast<T&>(getNodeIf(
        under, path, [](const DrawingBase* node) { return dynamic_cast<const T*>(node) != nullptr; }));
}

/// The widgets of a layout, as a tree of their own under the engine's root. They end with the scene.
///
///     Owned<Scene> m_scene = own<Scene>(hall_view());
///     Button& m_help_btn = m_scene->get<Button>("hall_help_btn");
class Scene : public Object {
public:
    /// Makes the widget of one node, without its children.
    using Loader = std::function<Owned<DrawingBase>(const Layout::Keys&)>;

    /// Adds a kind of widget, or replaces one.
    static void registLoadFunc(std::string_view typeName, Loader loader);
    /// For loaders: gives a widget its node's name, position, size and visibility.
    static void setBaseInfo(DrawingBase& widget, const Layout::Keys& node);
    /// For loaders: `file`, or what the node's atlas has in its place.
    static Picture getResPath(const Layout::Keys& node, std::string_view file);

    /// A scene of nothing.
    Scene() = default;
    explicit Scene(const Layout& layout);

    /// Null for a scene of nothing.
    DrawingBase* getRoot() const { return m_root.get(); }

    /// See `getNode`.
    template <std::derived_from<DrawingBase> T = DrawingBase>
    T& get(std::string_view path) const {
        if (!m_root) throw LayoutError("", path, "the scene is empty");
        return getNode<T>(*m_root, path);
    }

protected:
    /// Called just before the tree ends.
    virtual void unload(DrawingBase& /*root*/) {}
    void dispose() override;

private:
    Owned<DrawingBase> m_root;
};

}  // namespace xq
