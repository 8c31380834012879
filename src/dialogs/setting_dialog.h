#pragma once

#include "ui/dialog.h"

namespace xq {

class CheckBoxGroup;
class Slider;

/// The volumes, which are heard at once and stored on closing, and the switches, which are stored at once.
class SettingDialog : public Dialog {
public:
    static constexpr double step = 0.1;

    SettingDialog();

    void show();
    void cancel() { dismiss(); }
    void dismiss() override;

private:
    bool takeKey(KeyAction key) override;
    void onOk() override;
    void onBack() override { cancel(); }

    void soundAdd() { soundChange(stepped(m_sound_seekbar, step)); }
    void soundSub() { soundChange(stepped(m_sound_seekbar, -step)); }
    void musicAdd() { musicChange(stepped(m_music_seekbar, step)); }
    void musicSub() { musicChange(stepped(m_music_seekbar, -step)); }
    /// Moves the slider as far as it can go, and gives its new value.
    static double stepped(Slider& slider, double change);

    void soundChange(double volume);
    void musicChange(double volume);
    void checkChanged(int index, bool on);
    /// A volume whose sound is switched off is greyed.
    void dimSliders();

    Slider& m_sound_seekbar;
    Slider& m_music_seekbar;
    CheckBoxGroup& m_toggle_group;
};

}  // namespace xq
