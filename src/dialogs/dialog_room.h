#pragma once

#include <string_view>

#include "online/room/room_socket_owner.h"

namespace xq {

/// The room screen, as its dialogs see it. They send room messages, so it includes those messages' view.
class DialogRoom : public RoomSocketOwner {
public:
    /// Starts the next game.
    virtual void start_action() = 0;
    /// Matching was given up: the start button is to show again and to be the current control.
    virtual void offerStart() = 0;
    /// The local player says a line.
    virtual void showDownChat(std::string_view message) = 0;
    /// Ends the game against the computer and looks for a person.
    virtual void toOnline() = 0;
    virtual void exitRoom() = 0;

protected:
    ~DialogRoom() = default;
};

}  // namespace xq
