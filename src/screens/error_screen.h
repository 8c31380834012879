#pragma once

#include "core/event_dispatcher.h"
#include "ui/scene.h"

namespace xq {

/// What shows after an uncaught error: its text, and a button that starts the app over. It is no `State`,
/// because the stack of screens has gone with the run that failed.
class ErrorScreen : public Object {
public:
    ErrorScreen();
    /// For a fault that a new start would meet again: it says `reason`, and its button ends the game.
    explicit ErrorScreen(std::string_view reason);

private:
    ErrorScreen(std::string_view reason, bool ends);
    void onKeyDown(KeyAction key);
    void repair();

    Owned<Scene> m_scene;
    Registration m_keydown{Event::KeyDown, {this, &ErrorScreen::onKeyDown}};
    bool m_ends;
};

}  // namespace xq
