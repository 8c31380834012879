#pragma once

#include <optional>
#include <unordered_set>

#include "server/fields.h"
#include "server/link.h"
#include "server/logins.h"

namespace xq::server {

class Accounts;
class Lobby;

/// The room's socket protocol: finds out who is speaking and hands each request to that player's table.
class RoomService final : public PacketService {
public:
    RoomService(Accounts& accounts, Lobby& lobby) : m_accounts(accounts), m_lobby(lobby) {}

    void onPacket(Link& link, const wire::Packet& packet) override;
    void onClosed(Link& link) override;

    /// Closes the player's connection, if there is one.
    void cutOff(UserId id);

private:
    bool admit(Link& link, UserId id);
    void dismiss(Link& older, UserId id);
    void disconnect(UserId id);
    void logIn(Link& link, Fields& fields);
    void logInAgain(Link& link, Fields& fields);
    void comeIn(Link& link, UserId id);
    bool synchronise(Link& link, UserId id);
    void giveUp(Link& link, UserId id);
    void passToTable(Link& link, UserId id, const wire::Header& header, Fields& fields);

    Accounts& m_accounts;
    Lobby& m_lobby;
    Logins m_logins;
    std::unordered_set<Link*> m_dismissed;
};

}  // namespace xq::server
