#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "wire/packet.h"

namespace xq::server {

/// How long a test waits for what must happen.
inline constexpr std::chrono::milliseconds PATIENCE{60'000};

/// Whether there is something to read from the descriptor, or its end, within `limit`.
bool isReadable(int descriptor, std::chrono::milliseconds limit);

/// A blocking connection over loopback. Whatever waits longer than `PATIENCE` throws.
class Connection {
public:
    /// `from` may be any address of 127.0.0.0/8, to pass for another computer.
    explicit Connection(int port, const std::string& from = "127.0.0.1");
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// False once the peer has ended the connection.
    bool send(std::string_view bytes);
    bool send(const wire::PacketWriter& packet) { return send(packet.bytes()); }

    /// The next packet with this command; the ones before it are dropped.
    wire::Packet waitFor(int command);

    /// A packet that has already arrived.
    std::optional<wire::Packet> poll();

    /// All that comes until the peer ends the connection.
    std::string readToEnd();

    int descriptor() const { return m_descriptor; }

private:
    /// Empty at the end of the stream.
    std::string readSome();

    int m_descriptor;
    wire::StreamDecoder m_decoder;
};

}  // namespace xq::server
