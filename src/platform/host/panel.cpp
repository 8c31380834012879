/*
 * Lays out rows of buttons and turns keys and touches into a focus slot, whose button is the one
 * that runs. Button rects, hit tests and drawing share the panel's own coordinates; `onTouch`
 * converts from the screen. Focus moves need rows that are not empty, as neither `wrapped` nor
 * `buttonAt` checks for that.
 */
#include "platform/host/panel.h"

#include <utility>

namespace xq::platform {
namespace {

constexpr double kGap = 16;

int wrapped(int index, std::size_t count) {
    const int size = static_cast<int>(count);
    // The remainder of a negative number is negative in C++, hence the added size: of 3 items, -1
    // becomes 2 and 3 becomes 0. The count must not be zero.
    return (index % size + size) % size;
}

}  // namespace

Rect Panel::screenRect() const {
    return {(kScreen.width - m_size.width) / 2, m_top.value_or((kScreen.height - m_size.height) / 2),
            m_size.width, m_size.height};
}

Rect Panel::band(double top, double height) const {
    return {style::kMargin, top, m_size.width - 2 * style::kMargin, height};
}

void Panel::addRow(const Rect& area, std::vector<Button> buttons, int columns) {
    // The last button has no gap after it, so one is added to the width first: 632 for two buttons
    // gives a pitch of 324 and buttons of 308.
    const double pitch = (area.width + kGap) / (columns > 0 ? columns : double(buttons.size()));
    double x = area.x;
    for (Button& button : buttons) {
        button.rect = {x, area.y, pitch - kGap, area.height};
        x += pitch;
    }
    m_rows.push_back(std::move(buttons));
}

void Panel::setFocus(Slot slot) {
    // The row is settled first, because the column wraps by that row's own length.
    m_focus.row = wrapped(slot.row, m_rows.size());
    m_focus.column = wrapped(slot.column, m_rows[m_focus.row].size());
    changed();
}

void Panel::onKey(Key key) {
    switch (key) {
        case Key::Left: return setFocus({m_focus.row, m_focus.column - 1});
        case Key::Right: return setFocus({m_focus.row, m_focus.column + 1});
        case Key::Up: return moveVertically(-1);
        case Key::Down: return moveVertically(1);
        case Key::Ok: return activate();
        case Key::Back: return cancel();
    }
}

void Panel::moveVertically(int step) {
    const double x = buttonAt(m_focus).rect.center().x;
    const int row = wrapped(m_focus.row + step, m_rows.size());
    // Rows may differ in length, so the move goes to the button whose centre is nearest sideways;
    // on a tie the left one wins.
    const auto nearest = std::ranges::min_element(
        m_rows[row], {}, [&](const Button& button) { return std::abs(button.rect.center().x - x); });
    setFocus({row, static_cast<int>(nearest - m_rows[row].begin())});
}

void Panel::activate() {
    // The action may lay the buttons out anew.
    const auto action = buttonAt(m_focus).action;
    action();
    changed();
}

void Panel::onTouch(FingerAction action, Point onScreen) {
    const auto slot = slotAt({onScreen.x - screenRect().x, onScreen.y - screenRect().y});
    if (action == kFingerMove) return;
    // A button runs only if the finger goes down and up on it and the focus is still there. Moves
    // return earlier, so a finger may stray and come back. Lifting it forgets the press, even
    // outside the buttons.
    const auto pressed = std::exchange(m_pressed, action == kFingerDown ? slot : std::nullopt);
    if (!slot) return;
    if (action == kFingerDown) setFocus(*slot);
    if (action == kFingerUp && pressed == slot && m_focus == slot) activate();
}

std::optional<Panel::Slot> Panel::slotAt(Point point) const {
    for (int row = 0; row < std::ssize(m_rows); ++row) {
        for (int column = 0; column < std::ssize(m_rows[row]); ++column) {
            // Half the gap on each side makes neighbours in a row meet, leaving no dead strip
            // between them.
            if (m_rows[row][column].rect.inflated(kGap / 2).contains(point)) return Slot{row, column};
        }
    }
    return std::nullopt;
}

std::vector<std::string> Panel::texts() const {
    std::vector<std::string> all = contentTexts();
    all.insert(all.begin(), m_title);
    for (const auto& row : m_rows) {
        for (const Button& button : row) {
            if (!button.caption.empty()) all.push_back(button.caption);
        }
    }
    return all;
}

void Panel::draw(Canvas& canvas) const {
    style::drawPanel(canvas, m_size, m_title);
    for (const auto& row : m_rows) {
        for (const Button& button : row) {
            // Addresses can be compared because the loops hold references into `m_rows`, not
            // copies.
            const bool focused = &button == &buttonAt(m_focus);
            style::drawFace(canvas, button.rect, button.face, focused);
            if (button.captioned) style::drawCaption(canvas, button.rect, button.caption, focused);
        }
    }
    drawContent(canvas);
}

}  // namespace xq::platform
