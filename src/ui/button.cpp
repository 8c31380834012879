/*
 * Turns touches into clicks for two kinds of button, one that is tinted and one that swaps
 * pictures. Both ignore touches while disabled, and both restore their normal look before running
 * the click function, so a function that disables its button leaves the disabled look in place.
 */
#include "ui/button.h"

#include <cmath>

#include "core/sound_manager.h"

namespace xq {
namespace {

enum Button2Look : int { NORMAL = 0, PRESSED = 1 };

void clickWithSound(const GestureHandler& onClick, const TouchEvent& touch) {
    if (!onClick) return;
    playClickSound();
    onClick(touch);
}

}  // namespace

void playClickSound() {
    SoundManager::getInstance().play_effect(SoundManager::AUDIO_BUTTON_CLICK);
}

Button::Button(const Picture& picture, const ImageOptions& options) : Image(picture, options) {
    setEventTouch({this, &Button::onClick});
}

void Button::setEnable(bool enable) {
    m_enable = enable;
    // Touches are ignored from here on, so a press in progress must be ended now, or the pick view
    // would stay unpickable.
    if (!enable) endPress();
    setColor(enable ? kWhite : kGrey);
}

void Button::onClick(const TouchEvent& touch) {
    if (!m_enable) return;
    switch (touch.action) {
        case kFingerDown:
            if (m_pickView) m_pickView->setPickable(false);
            m_startY = touch.y;
            setColor(kGrey);
            break;
        case kFingerMove: setColor(touch.isOverPressed() ? kGrey : kWhite); break;
        case kFingerUp:
            setColor(kWhite);
            // A press at y 100 clicks when released at 109 but not at 110. Without a recorded
            // start, as after disabling in mid-press, there is no click.
            if (m_startY && std::abs(touch.y - *m_startY) < s_maxClickOffset && touch.isOverPressed()) {
                clickWithSound(m_onClickFunc, touch);
            }
            endPress();
            break;
        case kFingerCancel:
            setColor(kWhite);
            endPress();
            break;
    }
}

void Button::endPress() {
    // The exchange makes this harmless to repeat: the pick view is given back only if a press was
    // in progress.
    if (std::exchange(m_startY, std::nullopt) && m_pickView) m_pickView->setPickable(true);
}

Button2::Button2(const Picture& normal, const std::optional<Picture>& pressed, const ImageOptions& options)
    : Images(pressed ? std::vector{normal, *pressed} : std::vector{normal}, options) {
    setEventTouch({this, &Button2::onClick});
}

void Button2::setEnable(bool enable) {
    m_enable = enable;
    setImageIndex(enable ? NORMAL : PRESSED);
}

void Button2::onClick(const TouchEvent& touch) {
    if (!m_enable) return;
    const bool pressed =
        touch.action == kFingerDown || (touch.action == kFingerMove && touch.isOverPressed());
    setImageIndex(pressed ? PRESSED : NORMAL);
    // Unlike Button, this sets no limit on vertical travel.
    if (touch.action == kFingerUp && touch.isOverPressed()) clickWithSound(m_onClickFunc, touch);
}

}  // namespace xq
