/*
 * Plays the server's side of a game socket by turning the bytes of the current connection into
 * packets.
 */
#include "support/packet_peer.h"

namespace xq::test {

bool PacketPeer::accept(std::chrono::milliseconds patience) {
    m_connection = m_listener.accept(patience);
    // Half a packet left from the old connection would spoil the new stream.
    m_decoder = {};
    return isConnected();
}

std::optional<wire::Packet> PacketPeer::receive(std::chrono::milliseconds patience) {
    while (true) {
        // One read can bring several packets, so the decoder is emptied before the socket is read
        // again.
        if (auto packet = m_decoder.next()) return packet;
        const std::string bytes = m_connection.read(patience);
        if (bytes.empty()) return std::nullopt;
        m_decoder.feed(bytes);
    }
}

std::optional<wire::Packet> PacketPeer::receiveCommand(int command) {
    auto packet = receive();
    while (packet && packet->header.command != command) packet = receive();
    return packet;
}

void PacketPeer::goDown() {
    // Refusing comes first, or the client could reconnect between the two steps.
    m_listener.refuse();
    hangUp();
}

}  // namespace xq::test
