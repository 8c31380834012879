#include "online/hall/hall_socket.h"

#include <utility>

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
/// A hall that keeps the player this long after the login serves, even if he only waits there.
constexpr Seconds SERVING_TIME{60};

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

void HallSocket::onLoggedIn() {
    HallSocket& hall = connection();
    hall.m_loggedIn = true;
    hall.m_servingTime.once(SERVING_TIME, {&hall, &HallSocket::onServingTimePassed});
}

void HallSocket::onMatchFound() {
    // A hall that lets the player in and drops him a little later, again and again, would otherwise be
    // tried for ever.
    HallSocket& hall = connection();
    if (hall.m_loggedIn && !std::exchange(hall.m_served, true)) hall.m_socket.confirm();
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
            m_loggedIn = false;
            m_served = false;
            m_servingTime.stop();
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

void HallSocket::onServingTimePassed() {
    // The minute is the wait itself: the socket's own after a confirmation would add to it.
    m_served = true;
    m_socket.settle();
}

void HallSocket::onHallConnectFailed() {
    m_connected = false;
    m_servingTime.stop();
    // The wait for a login that the lost connection was to answer would stand over any screen.
    processer<HallLoginProc>().stopWaiting();
    NativeEvent::eventCall(ConnectFailed);
}

}  // namespace xq
