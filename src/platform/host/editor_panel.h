#pragma once

#include "platform/host/edit_buffer.h"
#include "platform/host/panel.h"

namespace xq::platform {

/// The text editor: a field over a grid of keys. While the field has the focus, as it does at first and
/// after typing, Left and Right move the caret and OK accepts. A number opens on a pad of digits instead,
/// with the focus on them.
class EditorPanel final : public Panel {
public:
    using Done = std::function<void(const TextInput& result, bool accepted)>;

    EditorPanel(TextInput input, Done done);

    /// The request, with the text as it stands.
    TextInput current() const;
    /// Where an input method should put its candidates, on the screen.
    Rect fieldOnScreen() const;

    void onKey(Key key) override;
    void onKeyCode(int code);
    void type(const std::string& text);
    void compose(const std::string& text);
    /// Accepts `text` in place of what was entered.
    void submit(const std::string& text);

private:
    void cancel() override { finish(false); }
    void drawContent(Canvas& canvas) const override;
    std::vector<std::string> contentTexts() const override { return {m_buffer.text()}; }

    void layOut();
    std::vector<Button> characterKeys(std::string_view characters);
    std::vector<Button> commandKeys();
    Rect field() const;
    void finish(bool accepted);

    TextInput m_input;
    Done m_done;
    EditBuffer m_buffer;
    std::string m_composition;
    bool m_number;
    bool m_capitals = false;
};

}  // namespace xq::platform
