/*
 * Lays out a panel with two volume sliders and three switches and ties them to the SoundManager.
 * Opening copies the manager's values into the controls. While the dialog shows, a new volume is
 * passed on through soundChange() or musicChange(), whether it comes from the slider's callback or
 * from the left and right keys, and dismiss() reads the sliders and saves them. The switches go
 * through a table that is matched to the check boxes by position.
 */
#include "dialogs/setting_dialog.h"

#include <array>

#include "core/sound_manager.h"
#include "dialogs/parts.h"
#include "ui/widgets.h"

namespace xq {
namespace {

constexpr Rect PANEL{349, 28, 1250, 1024};

// Pairs a getter with its setter as member pointers, so that show() and checkChanged() can treat
// the switches alike.
struct Switch {
    bool (SoundManager::*get)() const;
    void (SoundManager::*set)(bool);
};

/// In the order of the boxes.
constexpr std::array<Switch, 3> SWITCHES{{
    {&SoundManager::getSoundToggle, &SoundManager::setSoundToggle},
    {&SoundManager::getMusicToggle, &SoundManager::setMusicToggle},
    {&SoundManager::getChatToggle, &SoundManager::setChatToggle},
}};

Layout setting_dialog_view() {
    using namespace layout;
    // clang-format off
    return view("setting_dialog_view", {
        parts::backdrop("setting_dialog_bg"),
        view("setting_content_view", {
            image("setting_content_bg", "drawable/dialog_bg.png").at(PANEL.x, PANEL.y),
            image("setting_title", "drawable/setting_title.png").at(694, 48),
            image("setting_tips", "drawable/setting_tips.png").at(444, 200),
            slider("setting_sound_seekbar").at(444, 310).size(1060, 0),
            image("setting_sound_music_line", "drawable/setting_line.png").at(424, 404),
            slider("setting_music_seekbar").at(444, 550).size(1060, 0),
            image("setting_music_toggle_line", "drawable/setting_line.png").at(424, 660),
            checkBoxGroup("setting_toggles", {
                checkBox("setting_sound_toggle").at(464, 770),
                checkBox("setting_music_toggle").at(824, 770),
                checkBox("setting_chat_toggle").at(1184, 770),
            }),
            parts::backHint("setting_back", PANEL),
        }),
    });
    // clang-format on
}

}  // namespace

SettingDialog::SettingDialog()
    : Dialog(setting_dialog_view()),
      m_sound_seekbar(get<Slider>("setting_sound_seekbar")),
      m_music_seekbar(get<Slider>("setting_music_seekbar")),
      m_toggle_group(get<CheckBoxGroup>("setting_toggles")) {
    closeOnTouchOutside(get("setting_content_bg"));
    m_sound_seekbar.setOnChange({this, &SettingDialog::soundChange});
    m_music_seekbar.setOnChange({this, &SettingDialog::musicChange});
    // The focus list runs from the sound slider to the music slider and then through the boxes.
    // None is given an action here; onOk() handles the boxes.
    addToTable(m_sound_seekbar);
    addToTable(m_music_seekbar);
    for (const auto& box : m_toggle_group.getChildren()) addToTable(*box);
    m_toggle_group.setOnChange({this, &SettingDialog::checkChanged});
}

void SettingDialog::show() {
    const SoundManager& sound = SoundManager::getInstance();
    m_sound_seekbar.setProgress(sound.getSoundVolume());
    m_music_seekbar.setProgress(sound.getMusicVolume());
    int index = 0;
    // Boxes are counted from 1, so the index is raised before use and the first entry of the table
    // belongs to box 1.
    for (const Switch& each : SWITCHES) m_toggle_group.getCheckBox(++index)->setState((sound.*each.get)());
    // The switches may have changed since the last showing, so the greying is renewed here too.
    dimSliders();
    open({.sound = false});
}

void SettingDialog::dismiss() {
    // A hidden dialog's sliders are out of date if another screen's dialog has been used since.
    if (isShowing()) {
        SoundManager::getInstance().saveMusicVolume(m_music_seekbar.getProgress());
        SoundManager::getInstance().saveSoundVolume(m_sound_seekbar.getProgress());
    }
    // Comes after the saving, which depends on the dialog still counting as showing.
    Dialog::dismiss();
}

bool SettingDialog::takeKey(KeyAction key) {
    // False means that the key was not used here, as for left and right while a check box has the
    // focus.
    if (key != LEFT_KEY && key != RIGHT_KEY) return false;
    if (isCurrent(m_sound_seekbar)) {
        key == RIGHT_KEY ? soundAdd() : soundSub();
    } else if (isCurrent(m_music_seekbar)) {
        key == RIGHT_KEY ? musicAdd() : musicSub();
    } else {
        return false;
    }
    return true;
}

void SettingDialog::onOk() {
    // The cast gives null for a slider, or when nothing has the focus, and OK then does nothing.
    if (auto* box = dynamic_cast<CheckBox*>(getCurrentControl())) box->setState(!box->getState());
}

double SettingDialog::stepped(Slider& slider, double change) {
    // The value is read back, not computed, because the slider stops at the end of its range and
    // the sum could lie beyond it.
    slider.setProgress(slider.getProgress() + change);
    return slider.getProgress();
}

void SettingDialog::soundChange(double volume) {
    // A touch can move a slider that is not the current control, so the focus follows it.
    focusOn(m_sound_seekbar);
    SoundManager::getInstance().changeSoundVolume(volume);
}

void SettingDialog::musicChange(double volume) {
    focusOn(m_music_seekbar);
    SoundManager::getInstance().changeMusicVolume(volume);
}

void SettingDialog::checkChanged(int index, bool on) {
    // The index counts from 1 here as well: box 3 uses entry 2 of the table, the chat switch.
    focusOn(*m_toggle_group.getCheckBox(index));
    (SoundManager::getInstance().*SWITCHES[index - 1].set)(on);
    // Must follow the setter, because the greying is read from the SoundManager and not from the
    // box.
    dimSliders();
}

void SettingDialog::dimSliders() {
    const SoundManager& sound = SoundManager::getInstance();
    // Greying has no effect on what is stored: dismiss() saves both volumes either way.
    m_sound_seekbar.setDimmed(!sound.getSoundToggle());
    m_music_seekbar.setDimmed(!sound.getMusicToggle());
}

}  // namespace xq
