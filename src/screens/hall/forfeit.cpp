/*
 * Abandons a table through a chain of requests, in which each answer starts the next step and
 * nothing blocks. The hall's answer opens the room socket, the connection sends the login, a
 * successful login sends the surrender, and the answer to that closes the socket. A step that gets
 * an error code starts no further one.
 */
#include "screens/hall/forfeit.h"

#include "online/hall/hall_messages.h"
#include "online/hall/hall_socket.h"
#include "online/room/room_socket.h"
#include "online/room/seating_messages.h"
#include "online/user_info.h"
#include "screens/room/room_farewell.h"

namespace xq {

Forfeit::Forfeit() {
    // Listens before it asks, so that no answer can be missed.
    m_calls.on();
    UserInfo::getInstance().setGameType(GAME_TYPE_UNKNOW);
    processer<HallGameInfoProc>().doRequest();
}

void Forfeit::dispose() {
    HallSocket::setMatchPending(false);
    closeRoomSocket();
}

void Forfeit::onCall(const CallMessage& message) {
    // Null if the message carries no number. Giving up needs none: whatever the answer says, the
    // socket is done with.
    const int* errorCode = message.as<int>();
    if (message.name == ONLINE_MATCH_EVENT && errorCode) {
        // The answer has stored the old table's kind, which a quick start would take for the player's choice.
        UserInfo::getInstance().setGameType(GAME_TYPE_UNKNOW);
        if (*errorCode == 0) openSocket();
    } else if (message.name == ONLINE_RELOGIN_EVENT && errorCode) {
        relogin(*errorCode);
    } else if (message.name == ONLINE_GIVEUP_EVENT) {
        closeRoomSocket();
    }
}

void Forfeit::openSocket() {
    closeRoomSocket();
    const UserInfo& user = UserInfo::getInstance();
    RoomFarewell::end();
    m_roomSocket = makeOwned<Socket>(Socket::ROOM);
    // Set before `open`, so that the connection is not reported to nobody.
    m_roomSocket->setOnEvent({this, &Forfeit::onSocketEvent});
    m_roomSocket->open(user.getRoomDomain(), user.getRoomPort());
}

void Forfeit::closeRoomSocket() {
    // There may be no socket yet, or none any more, so this can be called at any step.
    if (m_roomSocket) m_roomSocket->close();
    m_roomSocket.reset();
}

void Forfeit::onSocketEvent(SocketEvent eventType, PacketId param) {
    if (eventType == kSocketConnected && UserInfo::getInstance().getTid() != 0) {
        processer<RoomReLoginProc>().doRequest(*this);
    } else if (eventType == kSocketRecvPacket) {
        receiveTablelessPacket(*this, param);
    }
}

void Forfeit::relogin(int errorCode) {
    // The request reaches the socket through `getRoomSocket`, which dereferences the pointer, so
    // it must not go out without one.
    if (errorCode == 0 && m_roomSocket) processer<RoomGiveUpProc>().doRequest(*this);
}

}  // namespace xq
