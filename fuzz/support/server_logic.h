#pragma once

#include "server/accounts.h"
#include "server/hall_service.h"
#include "server/lobby.h"
#include "server/room_service.h"
#include "server/site.h"

namespace xq::fuzz {

/// The server without its network, on a clock that the input moves.
struct ServerLogic {
    server::Instant now;
    const server::Clock clock = [this] { return now; };
    const server::Peer peer{"10.0.0.7", "10.0.0.1"};
    server::Accounts accounts{":memory:"};
    server::Site site;
    server::Lobby lobby{accounts, site, clock};
    server::HallService hall{accounts, lobby, site, clock};
    server::RoomService room{accounts, lobby};
};

}  // namespace xq::fuzz
