#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "wire/packet.h"

namespace xq::server {

/// Something that the game never sends. The connection that it came on is closed.
struct ProtocolViolation : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A request's fields, all of which must be there.
class Fields {
public:
    explicit Fields(const wire::Packet& packet) : m_reader(packet.body) {}

    int readShort() { return require(m_reader.readShort()); }
    int readInt() { return require(m_reader.readInt()); }
    std::string readString() { return require(m_reader.readString()); }

    /// The logins carry a name, but the one that counts is the account's.
    void skipName() {
        constexpr std::size_t MAX_BYTES = 64;
        if (readString().size() > MAX_BYTES) throw ProtocolViolation("its name is too long");
    }

private:
    template <class T>
    static T require(std::optional<T> field) {
        if (!field) throw ProtocolViolation("a packet is cut short");
        return std::move(*field);
    }

    wire::PacketReader m_reader;
};

/// A packet that begins, as most do, with a code and a text that the game never shows.
inline wire::PacketWriter answer(int command, int code, int subCommand = 0) {
    wire::PacketWriter packet(command, subCommand);
    packet.writeShort(code).writeString("");
    return packet;
}

}  // namespace xq::server
