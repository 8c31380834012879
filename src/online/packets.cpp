/*
 * Writes requests to a socket and brackets the reading of arrived packets. A request is begun in
 * the constructor, takes its fields in call order under one packet id, and is ended by send.
 */
#include "online/packets.h"

#include <utility>

#include "base/game_config.h"

namespace xq {

OutgoingPacket::OutgoingPacket(Socket& socket, int cmd, int subcmd)
    : m_socket(socket), m_id(socket.writeBegin2(cmd, subcmd, MAIN_VER, SUB_VER, DEVICE_TYPE)) {}

OutgoingPacket& OutgoingPacket::writeByte(int value) {
    m_socket.writeByte(m_id, value);
    return *this;
}

OutgoingPacket& OutgoingPacket::writeShort(int value) {
    m_socket.writeShort(m_id, value);
    return *this;
}

OutgoingPacket& OutgoingPacket::writeInt(int value) {
    m_socket.writeInt(m_id, value);
    return *this;
}

OutgoingPacket& OutgoingPacket::writeString(std::string_view text) {
    m_socket.writeString(m_id, text);
    return *this;
}

void OutgoingPacket::send() {
    m_socket.writeEnd(m_id);
}

IncomingPacket::IncomingPacket(Socket& socket, PacketId id, int missing)
    : m_socket(&socket),
      m_id(id),
      m_missing(missing),
      m_cmd(socket.readBegin(id)),
      m_subcmd(socket.readSubCmd(id)) {}

void IncomingPacket::finish() {
    // The pointer is cleared before readEnd runs, so the destructor does nothing after read has
    // finished the packet. No field can be read from then on.
    if (m_socket) std::exchange(m_socket, nullptr)->readEnd(m_id);
}

}  // namespace xq
