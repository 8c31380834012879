#pragma once

#include <optional>
#include <vector>

#include "core/drawing_base.h"
#include "core/event.h"

namespace xq {

class Button;

/// The ring of controls that the remote's keys walk, with the focus pointer on the current one. A screen
/// derives from it (every `Dialog` does), fills it, and overrides the hooks where its rules differ:
///
///     class Hall : public State, public KeyFocusList {
///         Registration m_keys{Event::KeyDown, {this, &Hall::onKeyDown}};  // on in `resume`, off in `pause`
///         void onBack() override;
///     };
///     addButton(m_scene->get<Button>("hall_help_btn"), {this, &Hall::showHelp});
///     addToTable(m_scene->get<Image>("hall_user_icon"), {this, &Hall::showProfile});
///
/// Slots are counted from 1. A control that has ended keeps its slot, without a pointer.
class KeyFocusList {
public:
    using Action = Callback<void()>;

    virtual ~KeyFocusList() = default;

    /// Appends a control, and hides the pointer. OK on it runs `onOk`; without one it clicks a `Button`.
    void addToTable(DrawingBase& control, Action onOk = {});
    /// Appends a button whose click, by touch or by OK, takes the focus and then runs `action`.
    void addButton(Button& button, Action action);
    /// Moves the later controls one slot on, and leaves the pointer alone.
    void insertIntoTable(int slot, DrawingBase& control, Action onOk = {});
    void clearTable();

    int getSlotCount() const { return static_cast<int>(m_container.size()); }
    /// Null for a slot without a control.
    DrawingBase* getControl(int slot) const;
    DrawingBase* getCurrentControl() const { return getControl(m_currentIndex); }
    bool isCurrent(const DrawingBase& control) const { return getCurrentControl() == &control; }

    int getCurrentIndex() const { return m_currentIndex; }
    /// Leaves the pointer where it is.
    void setCurrentIndex(int slot) { m_currentIndex = slot; }

    /// Makes a slot, or a control's slot, the current one and puts the pointer there.
    void focusOn(int slot);
    void focusOn(const DrawingBase& control);
    /// Puts the pointer on the current control.
    void changeFocus();
    /// Hides the pointer.
    void resetFocus();

    /// The key listener. It does nothing while `hasOpenedDialog`; otherwise `takeKey` has the first word.
    /// Then UP and LEFT step back, DOWN and RIGHT step on, OK is `onOk` and BACK is `onBack`.
    void onKeyDown(KeyAction key);

    /// Whether one of the owner's dialogs shows, and so has the keys.
    virtual bool hasOpenedDialog() const { return false; }
    /// The close listener for the owner's dialogs.
    virtual void onDialogClosed() { changeFocus(); }

protected:
    /// For a control that uses a key itself (a slider, the board's cursor) and for jumps. True ends the
    /// handling of the key, and the pointer is then the override's to move.
    virtual bool takeKey(KeyAction /*key*/) { return false; }
    /// Whether the arrows stop at a slot.
    virtual bool canFocus(int /*slot*/) const { return true; }
    /// Runs the current control's action, be it hidden or disabled.
    virtual void onOk();
    virtual void onBack() { changeFocus(); }

    /// Whether a slot's control is visible and, if it is a button, enabled: a `canFocus` that skips the rest.
    bool isUsable(int slot) const;
    /// Moves to the next (1) or previous (-1) slot that `canFocus`, around the ends, with the pointer.
    void moveFocus(int direction);

private:
    struct Entry {
        WeakRef<DrawingBase> control;
        Action onOk;
    };

    const Entry* entryAt(int slot) const;

    std::vector<Entry> m_container;
    int m_currentIndex = 1;
    Object m_life;  // for the click functions that point back at this list
};

}  // namespace xq
