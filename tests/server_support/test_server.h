#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/profile.h"
#include "server/server.h"

namespace xq::server {

/// The real server on a thread of its own. Its clock stands still unless `advance` moves it, so no game
/// is lost to a slow computer and no limit has to be waited for.
class TestServer {
public:
    /// Free ports on loopback, a database in memory, and no limit that a slow test could run into.
    static Options defaults();

    explicit TestServer(Options options = defaults());
    ~TestServer();

    const Ports& ports() const { return m_server->ports(); }

    /// For the game's `--api-host`.
    std::string apiHost() const;

    /// Returns when what has fallen due has been sent.
    void advance(Duration time);

    /// Ends a player's room connection from the server's side, as a broken network would.
    void cutRoomConnection(UserId player);

private:
    std::atomic<Instant> m_now;
    std::unique_ptr<Server> m_server;
    std::thread m_thread;
};

}  // namespace xq::server
