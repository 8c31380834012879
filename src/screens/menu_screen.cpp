/*
 * Ties a menu screen's input and dialogs to its life on the stack. Call messages and keys are
 * heard from resume to pause, while run and stop show and hide the scene. Prepared dialogs are
 * kept as weak references, latest last.
 */
#include "screens/menu_screen.h"

#include <ranges>

#include "core/sound.h"
#include "core/sound_manager.h"

namespace xq {

void MenuScreen::run() {
    State::run();
    rootView().setVisible(true);
}

void MenuScreen::resume() {
    State::resume();
    m_calls.on();
    m_keys.on();
    changeFocus();
}

void MenuScreen::pause() {
    State::pause();
    m_calls.off();
    m_keys.off();
    // The list is emptied first, so a close listener that runs during dismiss cannot alter the one
    // being walked.
    for (const auto& dialog : std::exchange(m_dialogs, {})) {
        if (dialog && dialog->isShowing()) dialog->dismiss();
    }
    Sound::stopMusic(true);
    SoundManager::getInstance().play_effect(SoundManager::AUDIO_PAGE_CHANGE);
}

void MenuScreen::stop() {
    State::stop();
    rootView().setVisible(false);
}

void MenuScreen::onDialogClosed() {
    if (Dialog* dialog = topDialog()) {
        dialog->changeFocus();
    } else {
        changeFocus();
    }
}

Dialog* MenuScreen::topDialog() const {
    for (const auto& dialog : std::views::reverse(m_dialogs)) {
        if (dialog && dialog->isShowing()) return dialog.get();
    }
    return nullptr;
}

void MenuScreen::watch(Dialog& dialog) {
    dialog.setDialogCloseListener({this, &MenuScreen::onDialogClosed});
    // A dialog prepared again moves to the end: watching A in [A, B] gives [B, A].
    std::erase_if(m_dialogs, [&](const auto& each) { return !each || each.get() == &dialog; });
    m_dialogs.emplace_back(&dialog);
}

}  // namespace xq
