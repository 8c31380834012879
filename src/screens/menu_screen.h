#pragma once

#include <concepts>
#include <string_view>
#include <utility>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/state.h"
#include "dialogs/help_dialog.h"
#include "screens/states.h"
#include "ui/button.h"
#include "ui/key_focus_list.h"
#include "ui/scene.h"

namespace xq {

/// A screen outside the room: a layout, a ring of controls, and dialogs that take the keys while they show.
class MenuScreen : public State, public KeyFocusList {
public:
    void run() override;
    void resume() override;
    /// Also closes the dialogs, which would stay over the next screen.
    void pause() override;
    void stop() override;

    bool hasOpenedDialog() const override { return topDialog() != nullptr; }
    /// Gives the pointer to the dialog that was underneath, or else to the screen.
    void onDialogClosed() override;

protected:
    static constexpr std::string_view HALL_CONNECTION_LOST = "连接游戏大厅失败,请检查网络稍候再试...";

    /// For `load`: a layout shows as soon as it is built.
    void build(const Layout& layout) { m_scene = own<Scene>(layout); }
    DrawingBase& rootView() const { return *m_scene->getRoot(); }

    template <std::derived_from<DrawingBase> T = DrawingBase>
    T& get(std::string_view path) const {
        return m_scene->get<T>(path);
    }
    void addButton(std::string_view name, Action action) { addButton(get<Button>(name), std::move(action)); }
    using KeyFocusList::addButton;

    /// The dialog that is about to be shown, made from `args` on first need.
    template <std::derived_from<Dialog> Kind, class... Args>
    Kind& prepare(Owned<Kind>& dialog, Args&&... args) {
        if (!dialog) dialog = own<Kind>(std::forward<Args>(args)...);
        watch(*dialog);
        return *dialog;
    }
    /// Of the dialogs that show, the one that was prepared last; or null.
    Dialog* topDialog() const;

    bool isInFront() const { return getState() == StateStates::Resumed; }

    /// Hears the call messages while the screen is in front.
    virtual void EventRespone(const CallMessage& /*message*/) {}

    void help_action() { prepare(m_help_dialog).show(); }

private:
    void watch(Dialog& dialog);

    Owned<Scene> m_scene;
    std::vector<WeakRef<Dialog>> m_dialogs;
    Owned<HelpDialog> m_help_dialog;
    Registration m_keys{Event::KeyDown, {this, &MenuScreen::onKeyDown}};
    Registration m_calls{Event::Call, {this, &MenuScreen::EventRespone}};
};

}  // namespace xq
