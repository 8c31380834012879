#pragma once

#include <string_view>

#include "core/event_dispatcher.h"
#include "ui/key_focus_list.h"
#include "ui/scene.h"

namespace xq {

/// A panel over the screen, with a layout and a focus list of its own. It is built hidden and can be shown
/// any number of times. Ending it, even from one of its own listeners, ends its drawings and its keys.
///
///     class HelpDialog : public Dialog {
///     public:
///         HelpDialog() : Dialog(help_dialog_view()) { closeOnTouchOutside(get("help_content_bg")); }
///         void show() { open({.sound = false}); }
///     private:
///         void onBack() override { dismiss(); }
///     };
class Dialog : public Object, public KeyFocusList {
public:
    void setDialogCloseListener(Callback<void()> listener) { m_dcListener = std::move(listener); }
    void onCloseAction() const { m_dcListener(); }

    bool isShowing() const { return m_root_view && m_root_view->getVisible(); }

    /// Gives up the keys, hides the dialog, calls `onDismiss`, hides the pointer and runs the close listener,
    /// also when the dialog is hidden already.
    virtual void dismiss();

protected:
    struct Opening {
        int startSlot = 1;
        bool sound = true;
        /// Until the dialog closes, no other listener hears a key, nothing else moves the pointer, and only
        /// another such dialog can cover it.
        bool exclusive = false;
    };

    /// The layout's first node is the full-screen background, which keeps touches from the screen below.
    explicit Dialog(const Layout& layout);
    /// Works on a group of someone else's layout, which is the background as well. To cover other dialogs
    /// it is drawn at the root, so hiding that layout does not hide it.
    explicit Dialog(DrawingBase& group);

    /// A widget of the layout; see `getNode`.
    template <std::derived_from<DrawingBase> T = DrawingBase>
    T& get(std::string_view path) const {
        return getNode<T>(root(), path);
    }
    DrawingBase& root() const { return m_root; }

    /// What every `show` ends in: takes the keys (once, however often it is called), plays the sound, comes
    /// up over the dialogs that show already, and puts the pointer on the start slot.
    void open(const Opening& opening);
    void open() { open(Opening{}); }

    /// Stops what the dialog runs and finishes what it owes.
    virtual void onDismiss() {}

    /// The touch handler of the background.
    virtual void onTouch(const TouchEvent& touch);
    /// Makes a release on the background that is not strictly inside `panel` do what BACK does.
    void closeOnTouchOutside(DrawingBase& panel) { m_panel = &panel; }

    /// The parts of `open` and `dismiss`, for a box that leaves the pointer alone.
    static void playShowSound();
    void bringUp();
    void hide();
    Registration& keys() { return m_keys; }

    /// An override calls this one too.
    void dispose() override;

private:
    class Stack;

    Dialog(Owned<Scene> scene, DrawingBase* group);

    Owned<Scene> m_scene;
    DrawingBase& m_root;
    WeakRef<DrawingBase> m_root_view;
    WeakRef<DrawingBase> m_panel;
    bool m_exclusive = false;
    Registration m_keys{Event::KeyDown, {this, &Dialog::onKeyDown}};
    Callback<void()> m_dcListener;
};

}  // namespace xq
