#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/game_config.h"

/// Packets: a header of 14 bytes, then untagged big-endian fields.
namespace xq::wire {

inline constexpr std::size_t HEADER_SIZE = 14;
inline constexpr std::size_t MAX_BODY_SIZE = 65536;

struct Header {
    int command = 0;
    int subCommand = 0;
    int mainVersion = MAIN_VER;
    int subVersion = SUB_VER;
    int deviceType = DEVICE_TYPE;

    bool operator==(const Header&) const = default;
};

struct Packet {
    Header header;
    std::string body;

    bool operator==(const Packet&) const = default;
};

/// Builds one packet. A number keeps its low bits. The first field that the body has no room for is left
/// out with all that follow it, so the packet is always one that a peer accepts.
class PacketWriter {
public:
    explicit PacketWriter(const Header& header);
    explicit PacketWriter(int command, int subCommand = 0) : PacketWriter(Header{command, subCommand}) {}

    PacketWriter& writeByte(int value) { return writeNumber(value, 1); }
    PacketWriter& writeShort(int value) { return writeNumber(value, 2); }
    PacketWriter& writeInt(int value) { return writeNumber(value, 4); }
    PacketWriter& writeString(std::string_view text);

    /// The packet as it travels, with the fields written so far.
    const std::string& bytes() const { return m_bytes; }

private:
    PacketWriter& writeNumber(int value, std::size_t width);
    bool extendBody(std::size_t size);

    std::string m_bytes;
    bool m_full = false;
};

/// Reads a body's fields in order. A field that does not fit in what is left is missing, and so are all
/// after it. The body must outlive the reader.
class PacketReader {
public:
    explicit PacketReader(std::string_view body) : m_rest(body) {}

    /// 0 to 255.
    std::optional<int> readByte();
    /// Signed; see `toPort`.
    std::optional<int> readShort();
    std::optional<int> readInt();
    std::optional<std::string> readString();

    bool atEnd() const { return m_rest.empty(); }

private:
    std::optional<std::string_view> take(std::size_t size);

    std::string_view m_rest;
};

/// The port that travelled in a short field.
constexpr int toPort(int shortField) {
    return static_cast<std::uint16_t>(shortField);
}

struct Decoded {
    enum class Status { Complete, Incomplete, Malformed };

    Status status = Status::Incomplete;
    Packet packet;         ///< when complete
    std::size_t size = 0;  ///< how many bytes the packet took
};

/// The packet at the front of `bytes`. Wrong letters and a length over the limit are malformed as soon as
/// they can be seen.
Decoded decode(std::string_view bytes);

/// Cuts a byte stream into packets, however it was split on its way.
class StreamDecoder {
public:
    void feed(std::string_view bytes);

    /// The next whole packet, if there is one.
    std::optional<Packet> next();

    /// Whether `next` has met bytes that are no packet. The connection must then end.
    bool isBroken() const { return m_broken; }

    /// Whether bytes wait that `next` has not handed out.
    bool hasPending() const { return m_start < m_buffer.size(); }

    /// What the bytes take in memory.
    std::size_t capacity() const { return m_buffer.capacity(); }

private:
    std::string m_buffer;
    std::size_t m_start = 0;
    bool m_broken = false;
};

}  // namespace xq::wire
