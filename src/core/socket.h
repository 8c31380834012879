#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/constants.h"
#include "base/object.h"

namespace xq {

/// Names a packet while it is written or read. An event without a packet carries `PacketId{}`.
enum class PacketId {};

/// One of the engine's two connections to the game servers. There is at most one socket of each kind at
/// a time. Ending one does not close its connection: the owner closes first.
class Socket : public Object {
public:
    static constexpr std::string_view HALL = "hall";
    static constexpr std::string_view ROOM = "room";

    using EventCallback = Callback<void(SocketEvent, PacketId)>;

    /// Throws for an unknown kind, and for one that has a live socket.
    explicit Socket(std::string_view socketType);
    ~Socket() override;

    /// Closes both connections, whoever holds them.
    static void closeAll();

    void setOnEvent(EventCallback callback) { m_callback = std::move(callback); }

    /// The outcome arrives as an event. What is written before `kSocketConnected` is not sent.
    void open(std::string_view ip, int port);
    /// Sends what was written first.
    void close();
    void reconnect(int num, std::chrono::milliseconds interval);
    /// The connection has served the player: a table entered, a match found. Only a connection that then
    /// lasts a while is tried again in full when it breaks.
    void confirm();
    /// The connection has served as long as its owner asks; its breaking is tried again in full at once.
    void settle();

    PacketId writeBegin(int cmd, int mainVer, int subVer, int deviceType);
    PacketId writeBegin2(int cmd, int subCmd, int mainVer, int subVer, int deviceType);
    void writeByte(PacketId packetId, int value);
    void writeShort(PacketId packetId, int value);
    void writeInt(PacketId packetId, int value);
    void writeString(PacketId packetId, std::string_view text);
    /// Sends the packet.
    void writeEnd(PacketId packetId);

    // A packet can be read during its `kSocketRecvPacket`, up to `readEnd`. At any other time its
    // command and sub-command are `kNone` and its fields are missing.

    /// Goes to the first field and returns the command.
    int readBegin(PacketId packetId);
    int readSubCmd(PacketId packetId) const;
    /// 0 to 255.
    int readByte(PacketId packetId, int fallback);
    /// Signed; a port is read with `readPort`.
    int readShort(PacketId packetId, int fallback);
    /// A short field as 0 to 65,535.
    int readPort(PacketId packetId, int fallback);
    int readInt(PacketId packetId, int fallback);
    std::optional<std::string> readString(PacketId packetId);
    std::string readString(PacketId packetId, std::string_view fallback);
    void readEnd(PacketId packetId);

private:
    struct State;

    std::unique_ptr<State> m_state;
    EventCallback m_callback;
};

}  // namespace xq
