/*
 * Moves a focus pointer through a list of controls by key and runs the action of the current one.
 * `onKeyDown` picks the step, and moves end in `focusOn`, which stores the slot before
 * `changeFocus` shows the pointer there. Controls are held weakly and `entryAt` gives null outside
 * the list, so the current index may name a slot without a control.
 */
#include "ui/key_focus_list.h"

#include <algorithm>

#include "base/game_config.h"
#include "core/anim_tip.h"
#include "ui/button.h"

namespace xq {

void KeyFocusList::addToTable(DrawingBase& control, Action onOk) {
    control.setFocus(false);
    m_container.push_back({&control, std::move(onOk)});
}

void KeyFocusList::addButton(Button& button, Action action) {
    button.setOnClick({&m_life, [this, &button, action = std::move(action)] {
                           if (!action) return;
                           focusOn(button);
                           action();
                       }});
    // Added without an `onOk`, so OK falls through to `click()` and runs the same function as a
    // touch.
    addToTable(button);
}

void KeyFocusList::insertIntoTable(int slot, DrawingBase& control, Action onOk) {
    // With three slots, 0 becomes position 0, 2 becomes 1, and 9 is clamped to 4 and appends at 3.
    const int before = std::clamp(slot, 1, getSlotCount() + 1) - 1;
    m_container.insert(m_container.begin() + before, {&control, std::move(onOk)});
}

void KeyFocusList::clearTable() {
    m_container.clear();
    m_currentIndex = 1;
}

DrawingBase* KeyFocusList::getControl(int slot) const {
    const Entry* entry = entryAt(slot);
    return entry ? entry->control.get() : nullptr;
}

void KeyFocusList::focusOn(int slot) {
    setCurrentIndex(slot);
    changeFocus();
}

void KeyFocusList::focusOn(const DrawingBase& control) {
    for (int slot = 1; slot <= getSlotCount(); ++slot) {
        if (getControl(slot) == &control) return focusOn(slot);
    }
}

void KeyFocusList::changeFocus() {
    if (DrawingBase* control = getCurrentControl()) {
        control->setFocus(true);
    } else {
        resetFocus();
    }
}

void KeyFocusList::resetFocus() {
    const auto isAlive = [](const Entry& entry) { return static_cast<bool>(entry.control); };
    // A list with no living control leaves the pointer, which other lists use too, as it is.
    if (std::ranges::any_of(m_container, isAlive)) AnimTip::clearAndReset();
}

void KeyFocusList::onKeyDown(KeyAction key) {
    if (key.empty() || hasOpenedDialog() || takeKey(key)) return;

    if (key == UP_KEY || key == LEFT_KEY) {
        moveFocus(-1);
    } else if (key == DOWN_KEY || key == RIGHT_KEY) {
        moveFocus(1);
    } else if (key == OK_KEY) {
        onOk();
    } else if (key == BACK_KEY) {
        onBack();
    } else {
        changeFocus();
    }
}

void KeyFocusList::onOk() {
    if (const Entry* entry = entryAt(m_currentIndex); entry && entry->onOk) {
        entry->onOk();
    } else if (const auto* button = dynamic_cast<Button*>(getCurrentControl())) {
        // The cast gives null for a null control as well, so an empty slot does nothing.
        button->click();
    }
}

bool KeyFocusList::isUsable(int slot) const {
    const DrawingBase* control = getControl(slot);
    const auto* button = dynamic_cast<const Button*>(control);
    return control && control->getVisible() && (!button || button->isEnabled());
}

void KeyFocusList::moveFocus(int direction) {
    const int count = getSlotCount();
    int slot = m_currentIndex;
    // At most one full round, ending on the start slot: from 2 of 4, stepping on tries 3, 4, 1, 2.
    // An index beyond the end wraps too: from 7 of 4, a step back gives 6 and then 4.
    for (int tried = 0; tried < count; ++tried) {
        slot += direction;
        if (slot < 1 || slot > count) slot = direction < 0 ? count : 1;
        if (canFocus(slot)) return focusOn(slot);
    }
    changeFocus();
}

const KeyFocusList::Entry* KeyFocusList::entryAt(int slot) const {
    return slot >= 1 && slot <= getSlotCount() ? &m_container[slot - 1] : nullptr;
}

}  // namespace xq
