#pragma once

#include "core/event_dispatcher.h"
#include "ui/scene.h"

namespace xq {

/// What shows after an uncaught error: its text, and a button that starts the app over. It is no `State`,
/// because the stack of screens has gone with the run that failed.
class ErrorScreen : public Object {
public:
    ErrorScreen();

private:
    void onKeyDown(KeyAction key);
    void restart();

    Owned<Scene> m_scene;
    Registration m_keydown{Event::KeyDown, {this, &ErrorScreen::onKeyDown}};
};

}  // namespace xq
