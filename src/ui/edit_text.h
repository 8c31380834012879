#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/text.h"
#include "ui/text_view.h"

namespace xq {

/// What the two fields share: a text that the player edits in the device's input box, and a hint in a colour
/// of its own for when there is none. The field shows the hint exactly when its text equals the hint.
template <class Display>
class EditField : public Display {
public:
    ~EditField() override;

    using Display::setText;
    /// Unless `change` gives a colour, the hint takes the hint's and any other text the field's.
    void setText(std::optional<std::string_view> text, const TextChange& change = {}) override;

    const std::string& getHintText() const { return m_hintText; }
    bool showsHint() const { return Display::getText() == m_hintText; }
    /// Shows the new hint only if the field's text is empty.
    void setHintTextAndColor(std::string_view hint, std::optional<Color> color = {});

    /// Whether a tap opens the input box.
    void setEnable(bool enable) { m_enable = enable; }
    /// A tap on `frame` counts as one on the text, which may fill very little of it.
    void takeTapsOf(DrawingBase& frame) { frame.setEventTouch({this, &EditField::onTouch}); }
    void setMaxLength(std::optional<int> length) { m_maxLength = length; }

    /// Called when the input box opens for this field, and when it closes, before the text changes.
    void setImeListener(Callback<void()> listener) { m_imeListener = std::move(listener); }
    void onImeAction() const { m_imeListener(); }
    virtual void onTextChange() const = 0;

protected:
    EditField(std::string_view hint, Size region, const TextStyle& style, Color hintColor);

    void dispose() override;
    void openBox(std::string text, bool multiLine, std::string_view tag);
    /// Follows a gesture, and opens the box at the release of a tap.
    void onTouch(const TouchEvent& touch);

private:
    virtual void onTap() = 0;
    void onBoxClosed(const std::optional<std::string>& accepted);

    std::string m_hintText;
    Color m_hintTextColor;
    Color m_normalColor;
    bool m_enable = true;
    std::optional<int> m_maxLength;
    Callback<void()> m_imeListener;
    std::optional<Point> m_press;
};

/// A field of one line. While the hint shows, in white, `getText` gives the hint.
class EditText : public EditField<Text> {
public:
    static constexpr Color s_hintTextColor = kWhite;

    using ChangeListener = Callback<void(const std::string&)>;

    explicit EditText(std::string_view hint, Size region = {}, const TextStyle& style = {});

    using EditField::setText;
    /// No text shows the hint; the empty text shows nothing.
    void setText(std::optional<std::string_view> text, const TextChange& change = {}) override;
    /// Shows `shown`, a shortened form of `text`, which the input box starts from until the text changes.
    void setShortenedText(std::string_view text, std::string_view shown, const TextChange& change = {});

    void openIme(bool isMultiLine);

    /// Called with `getText()` after every accepted edit.
    void setTextChangeCallback(ChangeListener listener) { m_textChangeFunc = std::move(listener); }
    void onTextChange() const override;

private:
    void onTap() override { openIme(true); }

    ChangeListener m_textChangeFunc;
    std::optional<std::string> m_wholeText;  // what the shown text shortens
};

/// A field of several lines, with a grey hint.
class EditTextView : public EditField<TextView> {
public:
    static constexpr Color s_hintTextColor = kGrey;

    using ChangeListener = Callback<void(const std::optional<std::string>&)>;

    EditTextView(std::string_view hint, Size box, const TextStyle& style = {});

    /// None while the hint shows.
    std::optional<std::string> getText() const;

    void openIme();

    /// Called with `getText()` after every accepted edit.
    void setTextChangeCallback(ChangeListener listener) { m_textChangeFunc = std::move(listener); }
    void onTextChange() const override { m_textChangeFunc(getText()); }

private:
    void onTap() override { openIme(); }
    void onTextTouch(const TouchEvent& touch) override;

    ChangeListener m_textChangeFunc;
};

extern template class EditField<Text>;
extern template class EditField<TextView>;

}  // namespace xq
