#pragma once

#include <unordered_set>

#include "server/fields.h"
#include "server/link.h"
#include "server/logins.h"
#include "server/timing.h"

namespace xq::server {

class Accounts;
class Lobby;
struct Site;

/// The hall's socket protocol, which tells a player where to go.
class HallService final : public PacketService {
public:
    HallService(Accounts& accounts, Lobby& lobby, const Site& site, Clock clock);

    void onPacket(Link& link, const wire::Packet& packet) override;
    void onClosed(Link& link) override;

    /// Sends the keep-alives when they are due, also to connections that were refused an id or lost it.
    void tick();

private:
    void logIn(Link& link, Fields& fields);
    void match(Link& link, int command, Fields& fields);
    void countPlayers(Link& link);

    Accounts& m_accounts;
    Lobby& m_lobby;
    const Site& m_site;
    Clock m_clock;
    Instant m_nextKeepAlive;
    Logins m_logins;
    std::unordered_set<Link*> m_links;
};

}  // namespace xq::server
