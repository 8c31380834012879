#pragma once

#include <memory>
#include <string>

#include "server/options.h"
#include "server/profile.h"

namespace xq::server {

/// The whole companion server: the HTTP API, the hall and the tables, on one event loop.
class Server {
public:
    struct Opened {
        std::unique_ptr<Server> server;
        std::string error;  ///< one line for the user, when there is no server
    };

    /// Opens the database and the ports. Peers can connect from now on, and are served during `run`.
    static Opened open(Options options);
    ~Server();

    /// The ports in use, where the options may have said 0.
    const Ports& ports() const;

    struct Capacity {
        int connections = 0;  ///< at once, over all ports
        int fromOneAddress = 0;
        int addressesToFill = 0;  ///< that each take all they may
    };
    Capacity capacity() const;

    /// Makes SIGTERM and SIGINT do what `stop` does.
    void stopOnSignals();

    /// Serves on the calling thread until `stop`.
    void run();

    /// May be called from any thread. Games that are running are given up without a result. Results that
    /// wait for the database are waited for a few seconds; a second call stops at once.
    void stop();

    /// From another thread during `run`: returns when all that is due by the clock has been acted on.
    /// The loop does so by itself several times a second.
    void catchUp();

    /// From another thread during `run`: returns when the player's room connection has been closed.
    void cutOff(UserId player);

private:
    class Loop;

    explicit Server(Options options);

    std::unique_ptr<Loop> m_loop;
};

/// Lets this process open as many files as the system permits, and returns how many that is: a player
/// takes two, and the usual allowance is 1024.
int allowManyConnections();

}  // namespace xq::server
