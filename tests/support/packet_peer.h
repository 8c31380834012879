#pragma once

#include <optional>

#include "support/loopback.h"
#include "wire/packet.h"

namespace xq::test {

/// The server's end of a game socket, played step by step by the test. The client connects and sends on a
/// thread of its own, so the test may block here; what it sends arrives when the engine is next pumped.
class PacketPeer {
public:
    int port() const { return m_listener.port(); }

    /// Takes the next connection in place of the present one. False if none comes.
    bool accept(std::chrono::milliseconds patience = PEER_PATIENCE);

    /// Absent if the client hangs up, or sends no packet in time.
    std::optional<wire::Packet> receive(std::chrono::milliseconds patience = PEER_PATIENCE);

    /// Skips packets of other commands, such as heartbeats.
    std::optional<wire::Packet> receiveCommand(int command);

    void send(const wire::PacketWriter& packet) const { sendBytes(packet.bytes()); }
    void sendBytes(std::string_view bytes) const { m_connection.write(bytes); }
    /// Sends until the client stops taking bytes for `patience`, and returns how many it took.
    std::size_t sendWhileTaken(std::string_view bytes, std::chrono::milliseconds patience) const {
        return m_connection.writeWhileTaken(bytes, patience);
    }

    /// False once `receive` has seen the client hang up.
    bool isConnected() const { return static_cast<bool>(m_connection); }

    void hangUp() { m_connection = LoopbackConnection(); }

    /// Hangs up, and refuses connections until `comeBack`.
    void goDown();
    void comeBack() const { m_listener.listen(); }

private:
    LoopbackListener m_listener;
    LoopbackConnection m_connection;
    wire::StreamDecoder m_decoder;
};

}  // namespace xq::test
