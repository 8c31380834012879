/*
 * Lets the player edit a text field in the device's input box and writes the accepted text back. A
 * tap leads from `onTouch` through `onTap` and `openBox` to the box, whose answer arrives in
 * `onBoxClosed`. The hint is stored as ordinary text, so comparing with it decides the colour and
 * whether the field counts as filled.
 */
#include "ui/edit_text.h"

#include <cmath>

#include "core/text_input.h"

namespace xq {
namespace {

// Measured on each axis by itself: a move of (10, 10) is still a tap, one of (11, 0) is not.
constexpr double TAP_TOLERANCE = 10;

TextStyle inColor(TextStyle style, Color color) {
    style.color = color;
    return style;
}

}  // namespace

template <class Display>
EditField<Display>::EditField(std::string_view hint, Size region, const TextStyle& style, Color hintColor)
    : Display(hint, region, inColor(style, hintColor)),
      m_hintText(hint),
      m_hintTextColor(hintColor),
      m_normalColor(style.color) {
    // A display that is made from no text holds a blank, which would not count as the hint.
    if (hint.empty()) Display::setText(hint);
}

// A field that has ended closed the box in `dispose`. Closing names no field, so a second call
// could hit a box opened since.
template <class Display>
EditField<Display>::~EditField() {
    if (this->isAlive()) TextInput::close();
}

template <class Display>
void EditField<Display>::dispose() {
    TextInput::close();
    Display::dispose();
}

template <class Display>
void EditField<Display>::setText(std::optional<std::string_view> text, const TextChange& change) {
    const bool isHint = !text || *text == m_hintText;
    const Color color = change.color.value_or(isHint ? m_hintTextColor : m_normalColor);
    Display::setText(text, {change.width, change.height, color});
}

template <class Display>
void EditField<Display>::setHintTextAndColor(std::string_view hint, std::optional<Color> color) {
    // Both members change before `setText`, which compares with the new hint and picks the new
    // colour.
    m_hintText = hint;
    m_hintTextColor = color.value_or(m_hintTextColor);
    if (Display::getText().empty()) setText(m_hintText);
}

template <class Display>
void EditField<Display>::openBox(std::string text, bool multiLine, std::string_view tag) {
    const CallScope scope;
    onImeAction();
    // The listener just called may have ended the field.
    if (!this->isAlive()) return;
    TextInput::open({std::move(text), m_maxLength, multiLine, std::string(tag)},
                    {this, &EditField::onBoxClosed});
}

template <class Display>
void EditField<Display>::onTouch(const TouchEvent& touch) {
    if (touch.action == kFingerDown) m_press = touch.point();
    if (touch.action != kFingerUp || !m_press) return;
    // Taking the press out means that a release without a new press does nothing.
    const Point moved = touch.point() - *std::exchange(m_press, std::nullopt);
    const bool still = std::abs(moved.x) <= TAP_TOLERANCE && std::abs(moved.y) <= TAP_TOLERANCE;
    if (m_enable && still && touch.isOverPressed()) onTap();
}

template <class Display>
void EditField<Display>::onBoxClosed(const std::optional<std::string>& accepted) {
    onImeAction();
    // No value leaves the text alone and reports no change; an accepted empty text brings back the
    // hint and is reported.
    if (!accepted || !this->isAlive()) return;
    setText(accepted->empty() ? m_hintText : *accepted);
    onTextChange();
}

// The template's members are defined in this file only, so another display type needs a line here
// and an `extern` one in the header.
template class EditField<Text>;
template class EditField<TextView>;

EditText::EditText(std::string_view hint, Size region, const TextStyle& style)
    : EditField(hint, region, style, s_hintTextColor) {
    takeTapsOf(*this);
}

void EditText::setText(std::optional<std::string_view> text, const TextChange& change) {
    // The long form belonged to the text now being replaced.
    m_wholeText.reset();
    EditField::setText(text.value_or(getHintText()), change);
}

void EditText::setShortenedText(std::string_view text, std::string_view shown, const TextChange& change) {
    // `setText` clears `m_wholeText`, so the long form is stored after it. With "Alexandria" shown
    // as "Alexa", `getText` gives "Alexa" and the box starts from "Alexandria".
    setText(shown, change);
    if (text != shown) m_wholeText = text;
}

void EditText::openIme(bool isMultiLine) {
    openBox(m_wholeText.value_or(getText()), isMultiLine, "global");
}

void EditText::onTextChange() const {
    // A copy, because listeners write a corrected text back into the field.
    m_textChangeFunc(std::string(getText()));
}

EditTextView::EditTextView(std::string_view hint, Size box, const TextStyle& style)
    : EditField(hint, box, style, s_hintTextColor) {
    listenToText();
}

std::optional<std::string> EditTextView::getText() const {
    if (showsHint()) return std::nullopt;
    return TextView::getText();
}

void EditTextView::openIme() {
    openBox(getText().value_or(""), true, "global_view");
}

void EditTextView::onTextTouch(const TouchEvent& touch) {
    TextView::onTextTouch(touch);
    onTouch(touch);
}

}  // namespace xq
