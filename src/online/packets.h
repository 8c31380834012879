#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/socket.h"

namespace xq {

/// A request while it is written: `OutgoingPacket(socket, command).writeInt(id).send()`.
class OutgoingPacket {
public:
    OutgoingPacket(Socket& socket, int cmd, int subcmd = 0);

    OutgoingPacket& writeByte(int value);
    OutgoingPacket& writeShort(int value);
    OutgoingPacket& writeInt(int value);
    OutgoingPacket& writeString(std::string_view text);
    void send();

private:
    Socket& m_socket;
    PacketId m_id;
};

/// A packet that has arrived. Its layout is a struct whose members read themselves, in the order in which
/// they are declared:
///
///     struct TableState {
///         IncomingPacket& in;
///         int tableID = in.readShort();
///         TableStatus tableStatus = in.readShort<TableStatus>();
///     };
class IncomingPacket {
public:
    /// A number that the packet lacks reads as `missing`.
    IncomingPacket(Socket& socket, PacketId id, int missing);
    IncomingPacket(const IncomingPacket&) = delete;
    IncomingPacket& operator=(const IncomingPacket&) = delete;
    ~IncomingPacket() { finish(); }

    int cmd() const { return m_cmd; }
    int subcmd() const { return m_subcmd; }

    /// Reads all fields and lets go of the socket, which acting on them may close or destroy.
    template <class Layout>
    Layout read() {
        Layout fields{*this};
        finish();
        return fields;
    }

    template <class Number = int>
    Number readByte() {
        return static_cast<Number>(m_socket->readByte(m_id, m_missing));
    }

    template <class Number = int>
    Number readShort() {
        return static_cast<Number>(m_socket->readShort(m_id, m_missing));
    }

    int readPort() { return m_socket->readPort(m_id, m_missing); }
    int readInt() { return m_socket->readInt(m_id, m_missing); }
    std::optional<std::string> readString() { return m_socket->readString(m_id); }

private:
    void finish();

    Socket* m_socket;  ///< null once the packet is finished
    PacketId m_id;
    int m_missing;
    int m_cmd;
    int m_subcmd;
};

/// How a request went, where 0 is success. The text is never shown to the player.
struct ErrorPair {
    IncomingPacket& in;
    int errorCode = in.readShort();
    std::optional<std::string> errorMsg = in.readString();
};

}  // namespace xq
