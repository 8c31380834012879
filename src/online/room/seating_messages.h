#pragma once

#include <string_view>

#include "online/process_factory.h"
#include "online/room/room_socket_owner.h"
#include "wire/commands.h"

// Entering a table, leaving it and coming back to it.
namespace xq {

/// Logs into the room server. The answer goes on by itself to a seat, or to the running game.
class RoomLoginProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_LOGIN;

    RoomLoginProc() : RoomProcess("RoomLoginProc") {}

    /// What the player is told when a login, a relogin or taking a seat is refused with this code.
    static std::string_view failureText(int errorCode);

    void doRequest(RoomSocketOwner& owner);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// Takes a seat. The same answer announces an opponent who sits down later.
class RoomComeInProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_COMEIN;

    RoomComeInProc() : RoomProcess("RoomComeInProc") {}

    void doRequest(RoomSocketOwner& owner);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// Declares the player ready.
class RoomStartProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_START;

    RoomStartProc() : RoomProcess("RoomStartProc") {}

    void doRequest(RoomSocketOwner& owner);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// Leaves the table. The same answer tells that the opponent has left.
class RoomLogoutProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_LEAVE;

    RoomLogoutProc() : RoomProcess("RoomLogoutProc") {}

    void doRequest(RoomSocketOwner& owner);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

/// Comes back to a running table. `ONLINE_RELOGIN_EVENT` follows with the code, an `int`.
class RoomReLoginProc final : public TablelessProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_RELOGIN;

    RoomReLoginProc() : TablelessProcess("RoomReLoginProc") {}

    void doRequest(RoomSocketHolder& holder);
    void onAnswer(IncomingPacket& packet) override;
};

/// Abandons an unfinished game. `ONLINE_GIVEUP_EVENT` follows, whether that worked or not.
class RoomGiveUpProc final : public TablelessProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_GIVEUP;

    RoomGiveUpProc() : TablelessProcess("RoomGiveUpProc") {}

    void doRequest(RoomSocketHolder& holder);
    void onAnswer(IncomingPacket& packet) override;
};

}  // namespace xq
