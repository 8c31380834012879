#include "platform/host/editor_panel.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/utf8.h"
#include "platform/paint/canvas.h"

namespace xq::platform {
namespace {

constexpr std::array<std::string_view, 4> kKeyRows{"1234567890", "abcdefghij", "klmnopqrst", "uvwxyz@._-"};
constexpr double kWidth = 1400;
constexpr double kKeyHeight = 80;
constexpr double kKeyPitch = 96;
constexpr double kSectionGap = 32;
constexpr double kFontSize = 44;
constexpr double kFieldPadding = 22;
constexpr double kHelpHeight = 76;
constexpr double kNumberPadTop = 60;
constexpr const char* kHelp = "方向键选择，确定键输入，返回键取消；也可以直接用键盘输入";

double fieldHeight(bool multiLine) {
    return (multiLine ? 3 : 1) * kFontSize * 1.25 + 2 * kFieldPadding;
}

double keyRowTop(bool multiLine, std::size_t row) {
    return style::kContentTop + fieldHeight(multiLine) + kSectionGap + double(row) * kKeyPitch;
}

/// A number starts on a pad of digits alone, since a remote has no use for the letters there; one key
/// opens them, for a name or a contact that happens to be all digits.
bool isNumber(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t characterRows(bool numberPad) {
    return numberPad ? 1 : kKeyRows.size();
}

double helpTop(bool multiLine, bool numberPad) {
    return keyRowTop(multiLine, characterRows(numberPad) + 1);
}

Size sizeFor(bool multiLine, bool numberPad) {
    return {kWidth, helpTop(multiLine, numberPad) + kHelpHeight + 20};
}

/// The pad for a number stands high, so that what a dialog keeps at its foot, such as the time left to
/// answer, stays in view below it.
std::optional<double> topFor(bool numberPad) {
    if (numberPad) return kNumberPadTop;
    return std::nullopt;
}

}  // namespace

EditorPanel::EditorPanel(TextInput input, Done done)
    : Panel("请输入", sizeFor(input.multiLine, isNumber(input.text)), topFor(isNumber(input.text))),
      m_input(std::move(input)),
      m_done(std::move(done)),
      m_buffer(m_input),
      m_number(isNumber(m_input.text)) {
    layOut();
    // On the digits, whose first press replaces the number.
    if (m_number) setFocus({1, 0});
}

TextInput EditorPanel::current() const {
    TextInput input = m_input;
    input.text = m_buffer.text();
    return input;
}

Rect EditorPanel::field() const {
    return band(style::kContentTop, fieldHeight(m_input.multiLine));
}

Rect EditorPanel::fieldOnScreen() const {
    return Transform::translation(screenRect().x, screenRect().y).bounds(field());
}

void EditorPanel::layOut() {
    clearRows();
    addRow(field(), {{"", [this] { m_buffer.moveTo(std::string::npos); }, style::Face::Field, false}});
    const std::size_t rows = characterRows(m_number);
    for (std::size_t row = 0; row < rows; ++row) {
        addRow(band(keyRowTop(m_input.multiLine, row), kKeyHeight), characterKeys(kKeyRows[row]));
    }
    addRow(band(keyRowTop(m_input.multiLine, rows) + 8, kKeyHeight), commandKeys());
}

std::vector<Panel::Button> EditorPanel::characterKeys(std::string_view characters) {
    std::vector<Button> keys;
    for (const char c : characters) {
        const std::string text(1, m_capitals ? static_cast<char>(std::toupper(c)) : c);
        keys.push_back({text, [this, text] { m_buffer.insert(text); }});
    }
    return keys;
}

std::vector<Panel::Button> EditorPanel::commandKeys() {
    const auto toggleCase = [this] {
        m_capitals = !m_capitals;
        layOut();
    };
    std::vector<Button> keys{{"删除", [this] { m_buffer.erase(-1); }},
                             {"取消", [this] { finish(false); }},
                             {"确定", [this] { finish(true); }, style::Face::Primary}};
    if (m_number) {
        const auto showLetters = [this] {
            m_number = false;
            resize(sizeFor(m_input.multiLine, false), topFor(false));
            layOut();
            setFocus({2, 0});
        };
        keys.insert(keys.begin(), {"字母", showLetters});
    } else {
        keys.insert(keys.begin(),
                    {{m_capitals ? "小写" : "大写", toggleCase}, {"空格", [this] { m_buffer.insert(" "); }}});
    }
    return keys;
}

void EditorPanel::onKey(Key key) {
    if (focus().row != 0) return Panel::onKey(key);
    // At an end of the text, where the caret cannot go on, the arrow takes the focus round to the keys.
    const bool atStart = m_buffer.caret() == 0 && !m_buffer.isSelected();
    const bool atEnd = m_buffer.caret() == m_buffer.text().size();
    switch (key) {
        case Key::Left: atStart ? setFocus({1, -1}) : m_buffer.step(-1); break;
        case Key::Right: atEnd ? setFocus({1, 0}) : m_buffer.step(1); break;
        case Key::Down: setFocus({1, 0}); break;
        case Key::Up: setFocus({-1, -1}); break;
        case Key::Ok: finish(true); break;
        case Key::Back: finish(false); break;
    }
    changed();
}

void EditorPanel::onKeyCode(int code) {
    switch (code) {
        case key_code::kBackspace: m_buffer.erase(-1); break;
        case key_code::kDelete: m_buffer.erase(1); break;
        case key_code::kHome: m_buffer.moveTo(0); break;
        case key_code::kEnd: m_buffer.moveTo(std::string::npos); break;
        default: return;
    }
    setFocus({});
}

void EditorPanel::type(const std::string& text) {
    m_composition.clear();
    m_buffer.insert(text);
    setFocus({});
}

void EditorPanel::compose(const std::string& text) {
    // Input methods report an empty composition at any time, also while the grid is in use.
    if (text == m_composition) return;
    m_composition = utf8::sanitize(text);
    setFocus({});
}

void EditorPanel::submit(const std::string& text) {
    m_buffer.clear();
    m_buffer.insert(text);
    finish(true);
}

void EditorPanel::finish(bool accepted) {
    close();
    m_done(current(), accepted);
}

void EditorPanel::drawContent(Canvas& canvas) const {
    style::drawLine(canvas, band(helpTop(m_input.multiLine, m_number), kHelpHeight), kHelp, 28,
                    style::kFaded);

    const Rect area = field().inflated(-kFieldPadding);
    const TextLayout layout({.text = std::string(m_buffer.text()).insert(m_buffer.caret(), m_composition),
                             .box = {m_input.multiLine ? area.width : 0, 0},
                             .fontSize = kFontSize,
                             .lines = m_input.multiLine ? kTextMultiLines : kTextSingleLine});
    const Rect caret = layout.caret(m_buffer.caret() + m_composition.size());

    // The text scrolls just far enough to keep the caret in the field.
    const Point scroll{std::max(0.0, caret.x - area.width),
                       std::max(0.0, caret.center().y + kFontSize * 0.625 - area.height)};
    {
        const Canvas::Saved saved(canvas);
        canvas.clip({area.x - 6, area.y, area.width + 12, area.height});
        canvas.transform(Transform::translation(area.x - scroll.x, area.y - scroll.y));
        if (m_buffer.isSelected()) {
            canvas.setColor(style::kGold);
            canvas.fill({-4, 0, layout.ink().right() + 8, layout.size().height});
        }
        layout.draw(canvas, {}, style::kInk);

        canvas.setColor(style::kVermilion);
        const double caretTop = caret.center().y - kFontSize * 0.55;
        canvas.fill({caret.x - 1, caretTop, 3, kFontSize * 1.1});
        const Rect composed = layout.caret(m_buffer.caret());
        const double underlineStart = composed.y == caret.y ? composed.x : 0;
        canvas.fill({underlineStart, caretTop + kFontSize * 1.1, caret.x - underlineStart, 3});
    }
    // A frame alone is too faint to be found from across a room: the field gets the pointer, at the caret.
    if (focus().row == 0) style::drawPointer(canvas, {area.x - scroll.x + caret.x, field().y + 14});
}

}  // namespace xq::platform
