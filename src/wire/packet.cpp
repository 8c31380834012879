/*
 * Writes and reads packets made of a header and a body. The header holds the letters, the body's
 * length, the command, the subcommand, three single bytes and a zero byte. The writer keeps the
 * length right after each field, `decode` checks the letters and the length before it copies a
 * body, and `StreamDecoder` repeats that over a growing buffer.
 */
#include "wire/packet.h"

namespace xq::wire {
namespace {

constexpr std::string_view MAGIC = "XQ";
constexpr std::size_t LENGTH_OFFSET = 2;
constexpr std::size_t LENGTH_WIDTH = 4;
constexpr std::size_t LENGTH_END = LENGTH_OFFSET + LENGTH_WIDTH;
constexpr std::size_t COUNT_WIDTH = 2;

std::string toBigEndian(std::uint32_t value, std::size_t width) {
    std::string bytes(width, '\0');
    // Fills from the last byte backwards, so 258 in two bytes becomes 01 02, and higher bits are
    // dropped.
    for (std::size_t i = width; i-- > 0; value >>= 8) bytes[i] = static_cast<char>(value & 0xff);
    return bytes;
}

std::uint32_t fromBigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    // The unsigned type matters: a negative `char` would set all the higher bits of the value.
    for (const unsigned char byte : bytes) value = value << 8 | byte;
    return value;
}

template <class Number>
std::optional<int> asNumber(std::optional<std::string_view> bytes) {
    if (!bytes) return std::nullopt;
    // The narrow type decides the sign: the bytes FF FE give -2 as `int16_t`.
    return static_cast<Number>(fromBigEndian(*bytes));
}

Header readHeader(std::string_view bytes) {
    const auto field = [bytes](std::size_t offset, std::size_t width) {
        return static_cast<int>(fromBigEndian(bytes.substr(offset, width)));
    };
    // Offsets count from the start of the packet. The bytes must be there already, which `decode`
    // makes sure of; byte 13 is not read.
    return {field(6, 2), field(8, 2), field(10, 1), field(11, 1), field(12, 1)};
}

}  // namespace

PacketWriter::PacketWriter(const Header& header) : m_bytes(MAGIC) {
    // A placeholder for an empty body, which `extendBody` overwrites.
    m_bytes += toBigEndian(0, LENGTH_WIDTH);
    m_bytes += toBigEndian(header.command, 2);
    m_bytes += toBigEndian(header.subCommand, 2);
    for (const int byte : {header.mainVersion, header.subVersion, header.deviceType, 0}) {
        m_bytes += static_cast<char>(byte);
    }
}

PacketWriter& PacketWriter::writeString(std::string_view text) {
    // The count is part of the limit, so the longest text has 65534 bytes and its count fits in
    // two bytes.
    if (extendBody(COUNT_WIDTH + text.size())) {
        m_bytes += toBigEndian(text.size(), COUNT_WIDTH);
        m_bytes += text;
    }
    return *this;
}

PacketWriter& PacketWriter::writeNumber(int value, std::size_t width) {
    if (extendBody(width)) m_bytes += toBigEndian(value, width);
    return *this;
}

bool PacketWriter::extendBody(std::size_t size) {
    // Called before the field is appended: a first `writeInt` gives 14 - 14 + 4 = 4.
    const std::size_t length = m_bytes.size() - HEADER_SIZE + size;
    // Once set, the flag stays, so a later short field can't slip in after one that was left out.
    m_full = m_full || length > MAX_BODY_SIZE;
    if (!m_full) m_bytes.replace(LENGTH_OFFSET, LENGTH_WIDTH, toBigEndian(length, LENGTH_WIDTH));
    return !m_full;
}

std::optional<int> PacketReader::readByte() {
    return asNumber<std::uint8_t>(take(1));
}

std::optional<int> PacketReader::readShort() {
    return asNumber<std::int16_t>(take(2));
}

std::optional<int> PacketReader::readInt() {
    return asNumber<std::int32_t>(take(4));
}

std::optional<std::string> PacketReader::readString() {
    const auto count = take(COUNT_WIDTH);
    const auto text = count ? take(fromBigEndian(*count)) : std::nullopt;
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::optional<std::string_view> PacketReader::take(std::size_t size) {
    const std::string_view field = m_rest.substr(0, size);
    // A field that is cut short uses up the rest too, which makes the reads after it fail.
    m_rest.remove_prefix(field.size());
    if (field.size() < size) return std::nullopt;
    return field;
}

Decoded decode(std::string_view bytes) {
    using enum Decoded::Status;
    // Compares as many letters as have arrived: "X" alone may still become a packet, "Y" may not.
    if (!MAGIC.starts_with(bytes.substr(0, MAGIC.size()))) return {Malformed};
    if (bytes.size() < LENGTH_END) return {Incomplete};

    const std::size_t length = fromBigEndian(bytes.substr(LENGTH_OFFSET, LENGTH_WIDTH));
    // Checked before waiting for the body, so that an excessive length doesn't make the buffer
    // grow.
    if (length > MAX_BODY_SIZE) return {Malformed};
    if (bytes.size() < HEADER_SIZE + length) return {Incomplete};
    return {
        Complete, {readHeader(bytes), std::string(bytes.substr(HEADER_SIZE, length))}, HEADER_SIZE + length};
}

void StreamDecoder::feed(std::string_view bytes) {
    if (m_broken) return;
    // Packets handed out are erased here in one go; `next` merely moves `m_start` past them.
    m_buffer.erase(0, m_start);
    m_start = 0;
    m_buffer += bytes;
}

std::optional<Packet> StreamDecoder::next() {
    Decoded decoded = decode(std::string_view(m_buffer).substr(m_start));
    // Malformed bytes stay at `m_start`, so calling again gives the same result.
    m_broken = decoded.status == Decoded::Status::Malformed;
    if (decoded.status != Decoded::Status::Complete) return std::nullopt;
    m_start += decoded.size;
    return std::move(decoded.packet);
}

}  // namespace xq::wire
