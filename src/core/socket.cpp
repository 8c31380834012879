/*
 * Sends and receives packets over the engine's hall and room links, naming each packet by a
 * PacketId. An outgoing packet is gathered in its own writer from writeBegin to writeEnd and sent
 * in one piece; an incoming one is held while the callback runs and then dropped. Ids for both
 * directions come from one counter in the AppRun storage, which also records the live socket of
 * each kind.
 */
#include "core/socket.h"

#include <map>
#include <stdexcept>

#include <fmt/core.h>

#include "base/app_run.h"
#include "core/engine_access.h"
#include "platform/services.h"
#include "wire/packet.h"

namespace xq {
namespace {

struct Sockets {
    static Sockets& get() { return AppRun::local<Sockets>(); }

    // Counts up before use, so the first id is 1 and none of them equals PacketId{}, which stands
    // for no packet.
    PacketId nextPacketId() { return PacketId{++lastPacketId}; }

    // Weak, so the entry of a socket that has ended tests false and a new one of that kind can
    // take its place.
    std::map<std::string, WeakRef<Socket>> s_sockets;
    int lastPacketId = 0;
};

platform::SocketLink& linkOf(std::string_view socketType) {
    if (socketType == Socket::HALL) return engine().services().hallSocket();
    if (socketType == Socket::ROOM) return engine().services().roomSocket();
    throw std::invalid_argument("Wrong socket type");
}

/// The packet whose arrival is being reported.
struct Incoming {
    Incoming(PacketId packetId, wire::Packet received) : id(packetId), packet(std::move(received)) {}

    PacketId id;
    wire::Packet packet;
    // Has to stay declared after packet: members are initialised in that order, and the reader is
    // built from packet.body.
    wire::PacketReader fields{packet.body};
};

}  // namespace

struct Socket::State {
    // Writing to an id that was never begun, or has already been ended, throws, whereas reading
    // with a stale id just finds no field.
    wire::PacketWriter& writer(PacketId id) {
        const auto found = outgoing.find(id);
        if (found == outgoing.end()) throw std::logic_error("No such packet is being written");
        return found->second;
    }

    bool isReadable(PacketId id) const { return incoming && incoming->id == id; }

    // Takes the next field of the kind that the member pointer selects. A packet that is no longer
    // current gives nullopt, which the public readers turn into their fallback.
    template <class Field>
    std::optional<Field> read(PacketId id, std::optional<Field> (wire::PacketReader::*next)()) {
        return isReadable(id) ? (incoming->fields.*next)() : std::nullopt;
    }

    platform::SocketLink& link;
    std::map<PacketId, wire::PacketWriter> outgoing;
    std::optional<Incoming> incoming;
};

// The link is looked up before the registry is touched, so an unknown kind throws without leaving
// an entry.
Socket::Socket(std::string_view socketType) : m_state(std::make_unique<State>(State{linkOf(socketType)})) {
    WeakRef<Socket>& live = Sockets::get().s_sockets[std::string(socketType)];
    // Thrown before setListener, so a refused second socket does not take the packets away from
    // the live one.
    if (live) throw std::logic_error(fmt::format("Already have a {} socket", socketType));
    live = this;

    const auto onPacket = [this](const wire::Packet& packet) {
        const PacketId id = m_state->incoming.emplace(Sockets::get().nextPacketId(), packet).id;
        // The callback may destroy this socket. The weak reference lives on the stack and is
        // checked before any member is used again.
        const WeakRef<Socket> self(this);
        m_callback(kSocketRecvPacket, id);
        // Does nothing if the callback has already ended the packet itself.
        if (self) readEnd(id);
    };
    m_state->link.setListener(
        {.onEvent = {this, [this](SocketEvent event) { m_callback(event, PacketId{}); }},
         .onPacket = {this, onPacket}});
}

// Defined here because State is complete only in this file, and unique_ptr needs the complete type
// to delete it.
Socket::~Socket() = default;

// Goes to the links directly, so it works without a Socket object.
void Socket::closeAll() {
    linkOf(HALL).close();
    linkOf(ROOM).close();
}

void Socket::open(std::string_view ip, int port) {
    m_state->link.open(std::string(ip), port);
}

void Socket::close() {
    m_state->link.close();
}

void Socket::reconnect(int num, std::chrono::milliseconds interval) {
    m_state->link.reconnect(num, interval);
}

void Socket::confirm() {
    m_state->link.confirm();
}

void Socket::settle() {
    m_state->link.settle();
}

PacketId Socket::writeBegin(int cmd, int mainVer, int subVer, int deviceType) {
    return writeBegin2(cmd, 0, mainVer, subVer, deviceType);
}

PacketId Socket::writeBegin2(int cmd, int subCmd, int mainVer, int subVer, int deviceType) {
    const PacketId id = Sockets::get().nextPacketId();
    m_state->outgoing.emplace(id, wire::Header{cmd, subCmd, mainVer, subVer, deviceType});
    return id;
}

void Socket::writeByte(PacketId packetId, int value) {
    m_state->writer(packetId).writeByte(value);
}

void Socket::writeShort(PacketId packetId, int value) {
    m_state->writer(packetId).writeShort(value);
}

void Socket::writeInt(PacketId packetId, int value) {
    m_state->writer(packetId).writeInt(value);
}

void Socket::writeString(PacketId packetId, std::string_view text) {
    m_state->writer(packetId).writeString(text);
}

void Socket::writeEnd(PacketId packetId) {
    // Sent before the writer is erased, since the bytes come from it. Afterwards the id is
    // unknown, so a packet cannot be ended twice.
    m_state->link.send(m_state->writer(packetId).bytes());
    m_state->outgoing.erase(packetId);
}

int Socket::readBegin(PacketId packetId) {
    if (!m_state->isReadable(packetId)) return kNone;
    Incoming& incoming = *m_state->incoming;
    // A fresh reader starts at the first field again, so a packet can be read more than once while
    // it is current.
    incoming.fields = wire::PacketReader(incoming.packet.body);
    return incoming.packet.header.command;
}

int Socket::readSubCmd(PacketId packetId) const {
    return m_state->isReadable(packetId) ? m_state->incoming->packet.header.subCommand : kNone;
}

int Socket::readByte(PacketId packetId, int fallback) {
    return m_state->read(packetId, &wire::PacketReader::readByte).value_or(fallback);
}

int Socket::readShort(PacketId packetId, int fallback) {
    return m_state->read(packetId, &wire::PacketReader::readShort).value_or(fallback);
}

int Socket::readPort(PacketId packetId, int fallback) {
    const auto field = m_state->read(packetId, &wire::PacketReader::readShort);
    // A short is signed, so port 40000 is read as -25536 and has to be mapped back. The fallback
    // is returned as given, without that mapping.
    return field ? wire::toPort(*field) : fallback;
}

int Socket::readInt(PacketId packetId, int fallback) {
    return m_state->read(packetId, &wire::PacketReader::readInt).value_or(fallback);
}

std::optional<std::string> Socket::readString(PacketId packetId) {
    return m_state->read(packetId, &wire::PacketReader::readString);
}

std::string Socket::readString(PacketId packetId, std::string_view fallback) {
    return readString(packetId).value_or(std::string(fallback));
}

void Socket::readEnd(PacketId packetId) {
    // The check keeps a late call with an older id from discarding the packet that is current now.
    if (m_state->isReadable(packetId)) m_state->incoming.reset();
}

}  // namespace xq
