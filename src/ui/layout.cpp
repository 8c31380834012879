/*
 * Describes screens as trees of plain values, without creating a drawing. The factories in
 * `layout` make a node with a type name, a type code and children, and the member functions return
 * altered copies, so that calls can be chained onto a factory.
 */
#include "ui/layout.h"

#include <utility>

namespace xq {
namespace {

// `node` is taken by value, so the change lands in a copy and the layout it was called on stays as
// it was. A call whose result is dropped has no effect. Children come along unchanged, as `change`
// sees just the keys.
template <class Change>
Layout changed(Layout node, Change change) {
    change(node.keys);
    return node;
}

}  // namespace

Layout Layout::at(double x, double y) const {
    return changed(*this, [&](Keys& node) { node.pos = {x, y}; });
}

Layout Layout::size(double width, double height) const {
    return changed(*this, [&](Keys& node) { node.size = {width, height}; });
}

Layout Layout::hidden() const {
    return changed(*this, [](Keys& node) { node.visible = false; });
}

Layout Layout::grid(int border) const {
    return grid(border, border, border, border);
}

// Both horizontal borders come before the vertical ones: `grid(10, 20, 5, 8)` means left 10, right
// 20, top 5, bottom 8.
Layout Layout::grid(int left, int right, int top, int bottom) const {
    return changed(*this, [&](Keys& node) { node.grid = NineGrid{left, right, top, bottom}; });
}

// Sets both files each time, so an empty `on` clears a second picture given earlier.
Layout Layout::pictures(std::string_view off, std::string_view on) const {
    return changed(*this, [&](Keys& node) {
        node.file = off;
        node.file2 = on;
    });
}

Layout Layout::pack(std::string_view packFile) const {
    return changed(*this, [&](Keys& node) { node.packFile = packFile; });
}

// This and the next two each set one field of the style, so they combine in any order.
Layout Layout::font(int fontSize) const {
    return changed(*this, [&](Keys& node) { node.style.fontSize = fontSize; });
}

Layout Layout::align(TextAlign placement) const {
    return changed(*this, [&](Keys& node) { node.style.align = placement; });
}

Layout Layout::color(Color ink) const {
    return changed(*this, [&](Keys& node) { node.style.color = ink; });
}

namespace layout {
namespace {

// Stored in the node beside the type name. Several widgets share `PLAIN`, so for code 0 only the
// name tells a slider from a scroll view or a simple group.
enum TypeCode : int {
    PLAIN = 0,
    IMAGE = 1,
    BUTTON = 2,
    BUTTON2 = 3,
    TEXT = 4,
    TEXT_VIEW = 5,
    EDIT_TEXT = 6,
    EDIT_TEXT_VIEW = 7,
    CUSTOM = 8,
};

// The names are copied into strings, so the views need to last only for the call. Designated
// initialisers must keep the order in which `Keys` declares its members.
Layout node(std::string_view typeName, TypeCode type, std::string_view name, Children children = {}) {
    return {{.typeName = std::string(typeName), .type = type, .name = std::string(name)},
            std::move(children)};
}

Layout textNode(std::string_view typeName, TypeCode type, std::string_view name, std::string_view string) {
    return changed(node(typeName, type, name), [&](Layout::Keys& keys) { keys.string = string; });
}

}  // namespace

Layout view(std::string_view name, Children children) {
    return node("View", PLAIN, name, std::move(children));
}

// The second picture stays empty; of the factories here, only `button2` fills it.
Layout image(std::string_view name, std::string_view file, Children children) {
    return node("Image", IMAGE, name, std::move(children)).pictures(file, {});
}

Layout button(std::string_view name, std::string_view file, Children children) {
    return node("Button", BUTTON, name, std::move(children)).pictures(file, {});
}

Layout button2(std::string_view name, std::string_view file, std::string_view pressedFile,
               Children children) {
    return node("Button2", BUTTON2, name, std::move(children)).pictures(file, pressedFile);
}

Layout text(std::string_view name, std::string_view string) {
    return textNode("Text", TEXT, name, string);
}

Layout textView(std::string_view name, std::string_view string) {
    return textNode("TextView", TEXT_VIEW, name, string);
}

// The hint travels in the same `string` key as the content of a text, and the type code tells
// which it is.
Layout editText(std::string_view name, std::string_view hint) {
    return textNode("EditText", EDIT_TEXT, name, hint);
}

Layout editTextView(std::string_view name, std::string_view hint) {
    return textNode("EditTextView", EDIT_TEXT_VIEW, name, hint);
}

Layout checkBoxGroup(std::string_view name, Children boxes) {
    return node("CheckBoxGroup", PLAIN, name, std::move(boxes));
}

Layout checkBox(std::string_view name, Children labels) {
    return node("CheckBox", PLAIN, name, std::move(labels));
}

Layout radioButtonGroup(std::string_view name, Children buttons) {
    return node("RadioButtonGroup", PLAIN, name, std::move(buttons));
}

Layout radioButton(std::string_view name, Children labels) {
    return node("RadioButton", PLAIN, name, std::move(labels));
}

Layout slider(std::string_view name) {
    return node("Slider", PLAIN, name);
}

Layout scrollView(std::string_view name, Children children) {
    return node("ScrollView", PLAIN, name, std::move(children));
}

Layout scrollViewEx(std::string_view name, Children children) {
    return node("ScrollViewEx", PLAIN, name, std::move(children));
}

// The caller's type name always goes with code 8, even if it matches a built-in one:
// `custom("Slider", "s")` differs from `slider("s")`, which has code 0.
Layout custom(std::string_view typeName, std::string_view name, Children children) {
    return node(typeName, CUSTOM, name, std::move(children));
}

}  // namespace layout
}  // namespace xq
