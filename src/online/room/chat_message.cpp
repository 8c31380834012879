/*
 * Sends the local player's chat lines and shows those the server delivers. Both directions use one
 * command and are told apart by the subcommand.
 */
#include "online/room/chat_message.h"

#include "online/packets.h"
#include "online/user_info.h"

namespace xq {
namespace {

enum ChatStep { CHAT_SEND = 1, CHAT_DELIVER = 2 };

constexpr int PLAYERS_LINE = 1;

struct ChatLine {
    IncomingPacket& in;
    int uid = in.readInt();
    std::optional<std::string> name = in.readString();
    int type = in.readShort();
    std::optional<std::string> text = in.readString();
};

}  // namespace

void RoomChatProc::doRequest(RoomSocketOwner& owner, std::string_view text) {
    OutgoingPacket(owner.getRoomSocket(), COMMAND, CHAT_SEND)
        .writeInt(UserInfo::getInstance().getUid())
        .writeShort(PLAYERS_LINE)
        .writeString(text)
        .send();
}

void RoomChatProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    // Returning before the read leaves the fields untouched; the packet's destructor still ends
    // it.
    if (packet.subcmd() != CHAT_DELIVER) return;

    const auto line = packet.read<ChatLine>();
    // A line that lacks its name or text is dropped, though an empty one is not null and passes.
    if (line.name && line.text) owner.showUpChat(line.type, *line.text);
}

}  // namespace xq
