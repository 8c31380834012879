#include "online/hall/hall_socket.h"

#include "base/app_run.h"
#include "core/native_event.h"
#include "online/hall/hall_messages.h"
#include "online/packets.h"
#include "online/process_factory.h"
#include "online/user_info.h"

namespace xq {
namespace {

/// What a hall message reads for a number that the packet lacks.
constexpr int MISSING_NUMBER = -1;

HallSocket& connection() {
    return AppRun::local<HallSocket>();
}

}  // namespace

HallSocket::HallSocket() {
    m_socket.setOnEvent({this, &HallSocket::onSocketEvent});
}

Socket& HallSocket::getSocket() {
    return connection().m_socket;
}

void HallSocket::open() {
    const UserInfo& user = UserInfo::getInstance();
    close();
    getSocket().open(user.getLadderServerDomain(), user.getLadderServerPort());
}

void HallSocket::close() {
    getSocket().close();
}

bool HallSocket::isConnected() {
    return connection().m_connected;
}

void HallSocket::onLoginRefused() {
    connection().m_connected = false;
}

void HallSocket::setMatchPending(bool pending) {
    connection().m_matchPending = pending;
}

bool HallSocket::isMatchPending() {
    return connection().m_matchPending;
}

void HallSocket::onSocketEvent(SocketEvent eventType, PacketId param) {
    switch (eventType) {
        case kSocketConnected:
            m_connected = true;
            processer<HallLoginProc>().doRequest();
            break;
        case kSocketConnectFailed: onHallConnectFailed(); break;
        case kSocketRecvPacket: socketRecvPacket(param); break;
        default: break;
    }
}

void HallSocket::socketRecvPacket(PacketId packetId) {
    IncomingPacket packet(m_socket, packetId, MISSING_NUMBER);
    if (packet.cmd() == CLIENT_MSG_COMEIN) {
        OutgoingPacket(m_socket, CLIENT_MSG_COMEIN).send();  // the keep-alive
    } else if (auto* reader = ProcessFactory::getInstance().readerOf<HallProcess>(packet.cmd())) {
        reader->doResponse(packet);
    }
}

void HallSocket::onHallConnectFailed() {
    m_connected = false;
    // The wait for a login that the lost connection was to answer would stand over any screen.
    processer<HallLoginProc>().stopWaiting();
    NativeEvent::eventCall(ConnectFailed);
}

}  // namespace xq
