/*
 * Checks the packet format in both directions against one fixed sample, then the limits of writer
 * and reader, and last the decoder that cuts a stream into packets. SAMPLE ties the parts
 * together: the writer must produce it, decode() must take it apart, and the stream tests use it
 * as the good packet around other input.
 */
#include "wire/packet.h"

#include <vector>

#include <gtest/gtest.h>

namespace xq::wire {
namespace {

using namespace std::literals;

// The sv suffix keeps the zero bytes; a plain literal would end the view at the first one.
constexpr std::string_view SAMPLE =
    "XQ\x00\x00\x00\x0f\x01\x16\x00\x02\x01\x01\x03\x00"
    "\xc8"
    "\xff\x9c"
    "\x01\x02\x03\x04"
    "\x00\x04\xe5\xb0\x86!"
    "\xc3\x50"sv;

TEST(Packet, IsWrittenAsTheseBytes) {
    PacketWriter writer(278, 2);
    writer.writeByte(200).writeShort(-100).writeInt(0x01020304).writeString("将!").writeShort(50000);
    EXPECT_EQ(writer.bytes(), SAMPLE);
}

TEST(Packet, IsReadFromTheseBytes) {
    const Decoded decoded = decode(SAMPLE);
    EXPECT_EQ(decoded.packet.header, (Header{278, 2, 1, 1, 3}));
    PacketReader reader(decoded.packet.body);
    EXPECT_EQ(reader.readByte(), 200);
    EXPECT_EQ(reader.readShort(), -100);
    EXPECT_EQ(reader.readInt(), 0x01020304);
    EXPECT_EQ(reader.readString(), "将!");
    // 50000 is too large for a signed short and reads as 50000 - 65536 = -15536, which toPort()
    // turns back.
    EXPECT_EQ(toPort(reader.readShort().value()), 50000);
    EXPECT_EQ(reader.readByte(), std::nullopt);
}

TEST(Packet, TheRemainsOfACutFieldAreNotTakenForTheNext) {
    PacketReader number("\x01\x02\x03");
    EXPECT_EQ(number.readInt(), std::nullopt);
    // Two of the three bytes would do for a short, but a failed read ends the reader.
    EXPECT_EQ(number.readShort(), std::nullopt);

    PacketReader text("\x00\x05four"sv);
    EXPECT_EQ(text.readString(), std::nullopt);
    EXPECT_EQ(text.readByte(), std::nullopt);
}

TEST(Packet, NeverOutgrowsTheLimit) {
    PacketWriter largest(1);
    // The length prefix takes 2 bytes, so this string fills the body exactly and the byte after it
    // is dropped.
    largest.writeString(std::string(MAX_BODY_SIZE - 2, 'x')).writeByte(1);
    EXPECT_EQ(decode(largest.bytes()).packet.body.size(), MAX_BODY_SIZE);

    PacketWriter tooLarge(1);
    // The string is left out whole, and so is the 8 after it, as a reader would otherwise take it
    // for the missing field.
    tooLarge.writeByte(7).writeString(std::string(70000, 'x')).writeByte(8);
    EXPECT_EQ(decode(tooLarge.bytes()).packet.body, "\x07");
}

TEST(StreamDecoder, GivesTheSamePacketsHoweverTheStreamIsSplit) {
    const std::string stream = std::string(SAMPLE) + PacketWriter(257).bytes() + std::string(SAMPLE);
    const Packet sample = decode(SAMPLE).packet;
    for (std::size_t step = 1; step <= stream.size(); ++step) {
        StreamDecoder decoder;
        std::vector<Packet> packets;
        for (std::size_t at = 0; at < stream.size(); at += step) {
            decoder.feed(stream.substr(at, step));
            while (auto packet = decoder.next()) packets.push_back(*packet);
        }
        EXPECT_EQ(packets, (std::vector<Packet>{sample, {{257}}, sample})) << step;
        EXPECT_FALSE(decoder.hasPending());
    }
}

TEST(StreamDecoder, BreaksForGoodOnWrongLettersOrAnOverlongBody) {
    for (const std::string_view bad : {"G"sv, "XR"sv, "XQ\x00\x01\x00\x01"sv, "XQ\xff\xff\xff\xff"sv}) {
        StreamDecoder decoder;
        decoder.feed(std::string(SAMPLE) + std::string(bad));
        // The packet ahead of the bad bytes still comes out; good input after them no longer
        // helps.
        EXPECT_TRUE(decoder.next());
        EXPECT_FALSE(decoder.next());
        decoder.feed(SAMPLE);
        EXPECT_FALSE(decoder.next());
        EXPECT_TRUE(decoder.isBroken());
    }
}

}  // namespace
}  // namespace xq::wire
