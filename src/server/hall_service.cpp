#include "server/hall_service.h"

#include "server/accounts.h"
#include "server/lobby.h"
#include "server/site.h"
#include "wire/commands.h"

namespace xq::server {
namespace {

constexpr int MATCH_SECONDS = 20;
constexpr int NO_SUCH_ROOM = -1;
constexpr int UNKNOWN_PLAYER = -8;

}  // namespace

HallService::HallService(Accounts& accounts, Lobby& lobby, const Site& site, Clock clock)
    : m_accounts(accounts),
      m_lobby(lobby),
      m_site(site),
      m_clock(std::move(clock)),
      m_nextKeepAlive(m_clock() + KEEP_ALIVE_PERIOD) {}

void HallService::onPacket(Link& link, const wire::Packet& packet) {
    m_links.insert(&link);
    Fields fields(packet);
    switch (const int command = packet.header.command) {
        case HALL_MSG_LOGIN: return logIn(link, fields);
        case HALL_MSG_GAMEINFO:
        case HALL_MSG_QUICKSTART: return match(link, command, fields);
        case HALL_MSG_GAMEPLAY: return countPlayers(link);
        // A match is answered at once and holds no seat, so there is nothing to call off.
        case HALL_MSG_CANCELMATCH: return link.send(answer(command, 0));
        // The echo of the keep-alive. An answer would be echoed again.
        case CLIENT_MSG_COMEIN: return;
        default: throw ProtocolViolation("it sent an unknown command");
    }
}

void HallService::onClosed(Link& link) {
    m_links.erase(&link);
    m_logins.release(link);
}

void HallService::tick() {
    if (m_clock() < m_nextKeepAlive) return;
    m_nextKeepAlive = m_clock() + KEEP_ALIVE_PERIOD;
    const wire::PacketWriter keepAlive(CLIENT_MSG_COMEIN);
    for (Link* link : m_links) link->send(keepAlive);
}

// A refused or replaced connection stays open, without an id. The game would reconnect at once, and two
// games on one account would throw each other out every second.
void HallService::logIn(Link& link, Fields& fields) {
    const UserId id = fields.readInt();
    fields.skipName();
    const bool known = !m_lobby.isClosed() && m_accounts.loggedInFrom(id, link.peer().address);
    if (known) m_logins.claim(link, id);
    link.send(answer(HALL_MSG_LOGIN, known ? 0 : UNKNOWN_PLAYER)
                  .writeInt(id)
                  .writeByte(0)
                  .writeShort(MATCH_SECONDS));
}

void HallService::match(Link& link, int command, Fields& fields) {
    const UserId id = fields.readInt();
    fields.readShort();  // the level
    const int wanted = command == HALL_MSG_GAMEINFO ? fields.readShort() : GAME_TYPE_UNKNOW;
    const bool exists = wanted >= GAME_TYPE_UNKNOW && wanted <= GAME_TYPE_TWENTY;
    const int code = m_logins.idOf(link) != id ? UNKNOWN_PLAYER : (exists ? 0 : NO_SUCH_ROOM);

    // The game stores a refusal's fields too, and asks for that type of room when it tries again.
    GameType type = exists ? static_cast<GameType>(wanted) : GAME_TYPE_UNKNOW;
    if (code == 0) type = m_lobby.chooseRoom(id, type);
    const Table* running = code == 0 ? m_lobby.runningTableOf(id) : nullptr;
    wire::PacketWriter packet = answer(command, code);
    packet.writeShort(SERVER_ID).writeString(m_site.hostFor(link.peer())).writeShort(m_site.ports.room);
    packet.writeShort(type).writeShort(running ? running->id() : 0).writeInt(id);
    if (command == HALL_MSG_QUICKSTART) packet.writeShort(0);  // no room is played for coins
    link.send(packet);
}

void HallService::countPlayers(Link& link) {
    if (!m_logins.idOf(link)) return link.send(answer(HALL_MSG_GAMEPLAY, UNKNOWN_PLAYER));
    constexpr std::array ROOMS{GAME_TYPE_FREE, GAME_TYPE_TEN, GAME_TYPE_TWENTY};
    wire::PacketWriter packet = answer(HALL_MSG_GAMEPLAY, 0);
    packet.writeShort(ROOMS.size());
    for (const GameType type : ROOMS) packet.writeShort(type).writeInt(m_lobby.playersIn(type));
    link.send(packet);
}

}  // namespace xq::server
