/*
 * Keeps the socket of a room the player has left, in a slot of the app run, until the leave is
 * answered, the connection fails or closes, or 5 seconds pass. `hear` ends an earlier farewell
 * before it stores the new one. A game result that comes in meanwhile is passed on as
 * `ONLINE_SCORE_EVENT`.
 */
#include "screens/room/room_farewell.h"

#include "base/app_run.h"
#include "core/native_event.h"
#include "online/packets.h"
#include "online/room/game_messages.h"

namespace xq {
namespace {

/// Far longer than a server takes to answer, short enough that nobody is left waiting for a room.
constexpr Millis PATIENCE = 5000ms;

struct Slot {
    Owned<RoomFarewell> farewell;
};

}  // namespace

void RoomFarewell::hear(Owned<Socket> socket, int tid) {
    end();
    AppRun::local<Slot>().farewell = makeOwned<RoomFarewell>(std::move(socket), tid);
}

void RoomFarewell::end() {
    if (Slot* slot = AppRun::find<Slot>()) slot->farewell.reset();
}

RoomFarewell::RoomFarewell(Owned<Socket> socket, int tid) : m_socket(std::move(socket)), m_tid(tid) {
    m_socket->tieTo(*this);
    m_socket->setOnEvent({this, &RoomFarewell::onSocketEvent});
    m_timeout.once(PATIENCE, {this, [] { end(); }});
}

void RoomFarewell::dispose() {
    m_timeout.stop();
    m_socket->close();
}

void RoomFarewell::onSocketEvent(SocketEvent eventType, PacketId packetId) {
    if (eventType != kSocketRecvPacket) {
        if (eventType == kSocketConnectFailed || eventType == kSocketUserClose) end();
        return;
    }
    // The packet is built on the socket, which `end` closes along with this object. The inner
    // block therefore finishes the packet first, and only the local `answered` is carried out of
    // it.
    bool answered = false;
    {
        IncomingPacket packet(*m_socket, packetId, ERROR_NUMBER);
        if (packet.cmd() == SERVER_MSG_GAME_CLOSE) {
            if (RoomGameCloseProc::takeLeaversResult(packet, m_tid))
                NativeEvent::eventCall(ONLINE_SCORE_EVENT);
        }
        answered = packet.cmd() == CLIENT_MSG_LEAVE;
    }
    if (answered) end();
}

}  // namespace xq
