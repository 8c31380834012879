#pragma once

#include <string_view>

#include "online/process_factory.h"
#include "online/room/room_socket_owner.h"
#include "wire/commands.h"

namespace xq {

/// Chat lines are UTF-8 both ways, on every platform.
class RoomChatProc final : public RoomProcess {
public:
    static constexpr int COMMAND = CLIENT_MSG_CHAT;

    RoomChatProc() : RoomProcess("RoomChatProc") {}

    void doRequest(RoomSocketOwner& owner, std::string_view text);
    void doResponse(IncomingPacket& packet, RoomSocketOwner& owner) override;
};

}  // namespace xq
