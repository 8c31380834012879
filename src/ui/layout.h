#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "core/res.h"

namespace xq {

/// A node of a layout table, with everything under it. `Scene` builds the widgets. A layout is a function
/// named after its root:
///
///     Layout match_dialog_view() {
///         using namespace layout;
///         // clang-format off
///         return view("match_dialog_view", {
///             image("match_dialog_bg", "drawable/blank.png").size(1920, 1080),
///             text("match_tips", "正在匹配").at(660, 400).size(600, 80).font(60).centered().color(kWhite),
///             button("match_cancel_btn", "drawable/btn_grey_bg.png", {
///                 image("match_cancel_texture", "drawable/btn_texture_cancel.png").at(67, 26),
///             }).at(826, 760).size(267, 110),
///         });
///         // clang-format on
///     }
struct Layout {
    using Children = std::vector<Layout>;

    struct Keys {
        std::string typeName;
        int type = 0;  ///< above 0 the kind must have a loader; otherwise an unknown kind is a plain `Node`
        std::string name;
        Point pos;
        Size size;
        bool visible = true;
        std::string file;
        std::string file2;
        std::string packFile;
        std::optional<NineGrid> grid;
        std::string string;
        TextStyle style;
    };

    /// Relative to the parent.
    [[nodiscard]] Layout at(double x, double y) const;
    /// A side of 0 keeps the widget's own. For the text kinds this is the region of the text.
    [[nodiscard]] Layout size(double width, double height) const;
    [[nodiscard]] Layout hidden() const;

    /// Stretches the picture as a nine-grid.
    [[nodiscard]] Layout grid(int border) const;
    [[nodiscard]] Layout grid(int left, int right, int top, int bottom) const;
    /// Gives a check box or a radio button pictures of its own.
    [[nodiscard]] Layout pictures(std::string_view off, std::string_view on) const;
    /// Looks the pictures up in an atlas (see `atlas.h`).
    [[nodiscard]] Layout pack(std::string_view packFile) const;

    /// Texts are black, 24 pixels high and left-aligned unless they say otherwise.
    [[nodiscard]] Layout font(int fontSize) const;
    [[nodiscard]] Layout align(TextAlign placement) const;
    [[nodiscard]] Layout centered() const { return align(kTextAlignCenter); }
    [[nodiscard]] Layout color(Color ink) const;
    [[nodiscard]] Layout color(int red, int green, int blue) const { return color({red, green, blue}); }

    Keys keys;
    Children children;
};

/// One maker for each kind of widget.
namespace layout {

using Children = Layout::Children;

Layout view(std::string_view name, Children children = {});
Layout image(std::string_view name, std::string_view file, Children children = {});
Layout button(std::string_view name, std::string_view file, Children children = {});
Layout button2(std::string_view name, std::string_view file, std::string_view pressedFile,
               Children children = {});

Layout text(std::string_view name, std::string_view string = {});
Layout textView(std::string_view name, std::string_view string = {});
Layout editText(std::string_view name, std::string_view hint = {});
Layout editTextView(std::string_view name, std::string_view hint = {});

Layout checkBoxGroup(std::string_view name, Children boxes);
Layout checkBox(std::string_view name, Children labels = {});
Layout radioButtonGroup(std::string_view name, Children buttons);
Layout radioButton(std::string_view name, Children labels = {});
Layout slider(std::string_view name);

Layout scrollView(std::string_view name, Children children = {});
Layout scrollViewEx(std::string_view name, Children children = {});

/// A kind that `Scene::registLoadFunc` has added.
Layout custom(std::string_view typeName, std::string_view name, Children children = {});

}  // namespace layout
}  // namespace xq
