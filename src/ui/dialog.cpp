/*
 * Shows and hides panels over the screen and settles which of them has the keys and the pointer.
 * Opening one takes its keys, makes its root visible and raises it in a stack that belongs to the
 * app run; `hide` undoes all three. The stack holds weak references and drops ended or hidden
 * dialogs whenever one is raised or removed.
 */
#include "ui/dialog.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "base/app_run.h"
#include "base/game_config.h"
#include "base/log.h"
#include "core/anim_tip.h"
#include "core/sound_manager.h"

namespace xq {

/// The dialogs that show, from the lowest to the topmost. The exclusive ones stay above the rest: the player
/// must be able to see what the keys will answer.
class Dialog::Stack {
public:
    // With A and an exclusive X up, raising B gives A, X, B, which the partition turns into A, B,
    // X. It is stable, so each group keeps the order of raising. `forget` goes first: it prevents
    // a second entry for the same dialog and clears the nulls that the partition would
    // dereference.
    void raise(Dialog& dialog) {
        forget(dialog);
        m_dialogs.emplace_back(&dialog);
        std::ranges::stable_partition(m_dialogs, [](const auto& each) { return !each->m_exclusive; });
        for (const auto& each : m_dialogs) each->root().drawAtRoot();
        AnimTip::raise();
        reservePointer();
    }

    void remove(Dialog& dialog) {
        forget(dialog);
        reservePointer();
    }

    void focusTopmost() const {
        for (const auto& dialog : std::views::reverse(m_dialogs)) {
            if (dialog && dialog->getSlotCount() > 0) return dialog->changeFocus();
        }
    }

private:
    void forget(const Dialog& dialog) {
        std::erase_if(m_dialogs,
                      [&](const auto& each) { return !each || each.get() == &dialog || !each->isShowing(); });
    }

    // The last entry is enough to look at, since the partition puts exclusive dialogs at the end.
    void reservePointer() const {
        const bool reserved = !m_dialogs.empty() && m_dialogs.back()->m_exclusive;
        AnimTip::reserveFor(reserved ? &m_dialogs.back()->root() : nullptr);
    }

    std::vector<WeakRef<Dialog>> m_dialogs;
};

Dialog::Dialog(const Layout& layout) : Dialog(makeOwned<Scene>(layout), nullptr) {
    m_scene->tieTo(*this);
    if (root().getChildren().empty()) throw LayoutError(root().getName(), "", "a dialog needs a background");
    root().getChildren().front()->setEventTouch({this, &Dialog::onTouch});
}

Dialog::Dialog(DrawingBase& group) : Dialog(nullptr, &group) {
    group.setEventTouch({this, &Dialog::onTouch});
}

// Just one of `scene` and `group` is given. `m_root` cannot tell whether its drawing has ended, so
// the weak `m_root_view` beside it is what `bringUp` and `hide` test.
Dialog::Dialog(Owned<Scene> scene, DrawingBase* group)
    : m_scene(std::move(scene)), m_root(group ? *group : *m_scene->getRoot()), m_root_view(&m_root) {
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): a scene made from a layout has a root
    m_root.setLevel(DIALOG_VISIBLE_LEVEL);
    m_root.setVisible(false);
}

void Dialog::open(const Opening& opening) {
    if (!isAlive()) return;
    AnimTip::clearAndReset();

    // The exchange stores the new mode and yields the old one, so a dialog that was exclusive lets
    // go of the keys before it takes them again in either mode.
    if (std::exchange(m_exclusive, opening.exclusive)) m_keys.off();
    if (m_exclusive) {
        m_keys.capture();
    } else {
        m_keys.on();
    }

    if (opening.sound) playShowSound();
    bringUp();
    focusOn(opening.startSlot);
}

void Dialog::dismiss() {
    if (!isAlive()) return;
    const CallScope scope;
    // Read before `hide`, which clears the flag.
    const bool wasExclusive = m_exclusive;
    hide();
    onDismiss();
    resetFocus();
    onCloseAction();
    // A question may have come up over a dialog that its owner knows nothing of, and that has the keys again.
    if (wasExclusive) AppRun::local<Stack>().focusTopmost();
}

void Dialog::onTouch(const TouchEvent& touch) {
    log::debug("a touch ends at {}", root().getName());
    if (!m_panel || touch.action != kFingerUp) return;
    // In the panel's own coordinates: with a width of 400, x = 1 is inside, while 0 and 400 are
    // outside.
    const auto [x, y] = m_panel->convertSurfacePointToView(touch.point());
    const bool inside = x > 0 && x < m_panel->width() && y > 0 && y < m_panel->height();
    if (!inside) onBack();
}

void Dialog::playShowSound() {
    SoundManager::getInstance().play_effect(SoundManager::AUDIO_DIALOG_SHOW);
}

void Dialog::bringUp() {
    if (!m_root_view) return;
    log::debug("the dialog {} shows", m_root_view->getName());
    m_root_view->setVisible(true);
    AppRun::local<Stack>().raise(*this);
}

void Dialog::hide() {
    m_keys.off();
    m_exclusive = false;
    if (m_root_view) m_root_view->setVisible(false);
    if (Stack* stack = AppRun::find<Stack>()) stack->remove(*this);
}

// Unlike `dismiss`, this runs neither `onDismiss` nor the close listener.
void Dialog::dispose() {
    const bool wasExclusive = m_exclusive;
    hide();
    if (Stack* stack = AppRun::find<Stack>(); stack && wasExclusive) stack->focusTopmost();
}

}  // namespace xq
