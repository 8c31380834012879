#include "server/server.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <future>
#include <limits>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include "base/log.h"
#include "server/accounts.h"
#include "server/api.h"
#include "server/hall_service.h"
#include "server/lobby.h"
#include "server/log_pace.h"
#include "server/net/address_pace.h"
#include "server/net/listener.h"
#include "server/room_service.h"
#include "server/site.h"

namespace xq::server {
namespace {

constexpr std::chrono::milliseconds TICK{200};

/// How long a stop waits for results that the database has not taken yet. What is still waiting then is
/// stored at the next start.
constexpr Seconds STOP_WAIT{10};

/// Kept for the database, the loop and the ports, and to accept a connection that is turned away.
constexpr int OWN_DESCRIPTORS = 64;
constexpr rlim_t USUAL_DESCRIPTORS = 1024;

int connectionsAllowed(const Limits& limits) {
    if (limits.connections > 0) return limits.connections;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) limit.rlim_cur = USUAL_DESCRIPTORS;
    const rlim_t descriptors = std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max());
    return std::max(static_cast<int>(descriptors) - OWN_DESCRIPTORS, 1);
}

/// Keeps the HTTP requests from taking the loop from the tables when many come at once, as when a
/// database that has held them all up is free again: they may take a few milliseconds on end, and then
/// half of the time. A request that finds no time left waits as one that the database holds up.
class HttpShare {
public:
    bool allows() const { return std::chrono::steady_clock::now() + BURST >= m_owedUntil; }

    template <class Work>
    auto spend(Work&& work) {
        const Instant start = std::chrono::steady_clock::now();
        const auto account = [this, start] {
            const Instant end = std::chrono::steady_clock::now();
            m_owedUntil = std::max(m_owedUntil, start) + 2 * (end - start);
        };
        try {
            auto result = work();
            account();
            return result;
        } catch (...) {
            account();
            throw;
        }
    }

private:
    static constexpr Duration BURST = std::chrono::milliseconds(5);

    Instant m_owedUntil{};
};

/// Long enough for another program's work on the file, such as a backup, short enough that a start that
/// cannot succeed says so.
constexpr Seconds START_WAIT{60};
constexpr std::chrono::milliseconds START_RETRY{100};

Accounts openAccounts(const std::filesystem::path& file) {
    const Instant giveUp = std::chrono::steady_clock::now() + START_WAIT;
    for (bool told = false;; told = true) {
        try {
            return Accounts(file);
        } catch (const std::exception& error) {
            const bool held = isHeldElsewhere(error);
            if (!held || std::chrono::steady_clock::now() >= giveUp) {
                throw std::runtime_error(fmt::format("cannot open the database {}: {}", file.string(),
                                                     held ? "another program holds it" : error.what()));
            }
            if (!told) {
                log::warning("Another program holds the database {}: waiting up to {} s for it",
                             file.string(), START_WAIT.count());
            }
        }
        std::this_thread::sleep_for(START_RETRY);
    }
}

/// Held for the server's lifetime on a file beside the database, since two servers on one database would
/// both store the results that wait in its `.results` file. Advisory, so that other programs, such as a
/// backup, still reach the database.
class DatabaseLock {
public:
    explicit DatabaseLock(const std::filesystem::path& database) {
        if (database.empty() || database == ":memory:") return;
        const std::string file = database.string() + ".lock";
        m_descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // Where it cannot be made the database cannot be either, which says why in its own words.
        if (m_descriptor < 0) return;
        const Instant giveUp = std::chrono::steady_clock::now() + START_WAIT;
        for (bool told = false; ::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0; told = true) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                ::close(m_descriptor);
                throw std::runtime_error(
                    fmt::format("cannot lock the database {}: {}", database.string(), std::strerror(errno)));
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                ::close(m_descriptor);
                throw std::runtime_error(
                    fmt::format("cannot open the database {}: another server uses it", database.string()));
            }
            if (!told) {
                log::warning("Another server uses the database {}: waiting up to {} s for it to end",
                             database.string(), START_WAIT.count());
            }
            std::this_thread::sleep_for(START_RETRY);
        }
    }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;
    ~DatabaseLock() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }

private:
    int m_descriptor = -1;
};

}  // namespace

class Server::Loop {
public:
    explicit Loop(Options given) : options(std::move(given)) {
        site.ports = {httpPort.port(), hallPort.port(), roomPort.port()};
        scheduleTick();
    }

    void tick() {
        lobby.tick();
        hall.tick();
        flushOftenLogged();
    }

    void scheduleTick() {
        ticker.expires_after(TICK);
        ticker.async_wait([this](ErrorCode) {
            tick();
            scheduleTick();
        });
    }

    /// A second signal stops at once.
    void stopWhenStored() {
        if (stopping) return io.stop();
        stopping.emplace(io);
        lobby.close();
        const std::size_t waiting = lobby.results().size();
        if (waiting == 0) return io.stop();
        log::info("Waiting at most {} s for the database to take the results that wait: {}",
                  STOP_WAIT.count(), waiting);
        awaitResults(std::chrono::steady_clock::now() + STOP_WAIT);
    }

    void awaitResults(Instant giveUp) {
        Results& results = lobby.results();
        if (!results.isEmpty()) {
            results.retryNow();
            // Their tables tell the players of the results stored.
            lobby.tick();
        }
        stopping->expires_after(TICK);
        if (results.isEmpty() || std::chrono::steady_clock::now() >= giveUp) {
            // A turn of the ticker for the connections to send those ends.
            return stopping->async_wait([this](ErrorCode) { io.stop(); });
        }
        stopping->async_wait([this, giveUp](ErrorCode) { awaitResults(giveUp); });
    }

    /// Has the loop do `work` for another thread, which waits for it.
    void await(std::function<void()> work) {
        const auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
        std::future<void> finished = task->get_future();
        asio::post(io, [task] { (*task)(); });
        finished.get();
    }

    Listener listen(int port, PacketService& service) {
        // The admission alone bounds these.
        return {io,
                options.bindAddress,
                port,
                admission,
                std::numeric_limits<int>::max(),
                [this, &service](Accepted accepted) {
                    servePackets(std::move(accepted), service, options.limits, readPaces);
                },
                options.limits.packetReceiveBuffer};
    }

    Listener listen(int port, Api& service) {
        // A request that finds the database held, or the disk full, waits for it without holding up the
        // loop.
        const auto handle = [this, &service](const HttpRequest& request) -> std::optional<HttpResponse> {
            // Whatever it asked for, the next step would find the server gone.
            if (lobby.isClosed()) return HttpResponse{503};
            if (!httpShare.allows()) return std::nullopt;
            try {
                return httpShare.spend([&] { return service.handle(request); });
            } catch (const std::exception& error) {
                if (isHeldElsewhere(error) || isDiskFull(error)) return std::nullopt;
                throw;
            }
        };
        return {
            io,
            options.bindAddress,
            port,
            admission,
            options.limits.httpConnectionsPerAddress,
            [this, handle](Accepted accepted) { serveHttp(std::move(accepted), handle, options.limits); }};
    }

    const Options options;
    Site site{options.publicHost};
    const DatabaseLock databaseLock{options.database};
    Accounts accounts = openAccounts(options.database);
    Lobby lobby{accounts, site, options.clock};
    Api api{accounts, lobby, site, options.appKey, options.notices, options.clock};
    HallService hall{accounts, lobby, site, options.clock};
    RoomService room{accounts, lobby};
    Admission admission{connectionsAllowed(options.limits), options.limits.allUnsentBytes};
    AddressPaces readPaces{options.limits.addressReadBytesPerSecond, options.limits.addressReadBurst};
    HttpShare httpShare;

    // The connections live in the context's pending operations, so they go before the services do.
    asio::io_context io{1};
    asio::steady_timer ticker{io};
    std::optional<asio::steady_timer> stopping;
    std::optional<asio::signal_set> signals;
    Listener httpPort = listen(options.ports.http, api);
    Listener hallPort = listen(options.ports.hall, hall);
    Listener roomPort = listen(options.ports.room, room);
};

Server::Server(Options options) : m_loop(std::make_unique<Loop>(std::move(options))) {}

Server::~Server() = default;

Server::Opened Server::open(Options options) {
    try {
        return {std::unique_ptr<Server>(new Server(std::move(options)))};
    } catch (const std::exception& error) {
        return {nullptr, error.what()};
    }
}

const Ports& Server::ports() const {
    return m_loop->site.ports;
}

Server::Capacity Server::capacity() const {
    const Admission& admission = m_loop->admission;
    return {admission.connections(), admission.mostForOneAddress(), admission.addressesToFill()};
}

void Server::stopOnSignals() {
    m_loop->signals.emplace(m_loop->io, SIGTERM, SIGINT);
    const auto onSignal = [this](ErrorCode, int) {
        m_loop->stopWhenStored();
        m_loop->signals->async_wait([this](ErrorCode, int) { m_loop->stopWhenStored(); });
    };
    m_loop->signals->async_wait(onSignal);
}

void Server::run() {
    m_loop->io.run();
    flushOftenLogged(true);
}

void Server::stop() {
    asio::post(m_loop->io, [this] { m_loop->stopWhenStored(); });
}

void Server::catchUp() {
    m_loop->await([this] { m_loop->tick(); });
}

void Server::cutOff(UserId player) {
    m_loop->await([this, player] { m_loop->room.cutOff(player); });
    // The table hears of it one turn of the loop later.
    m_loop->await([] {});
}

int allowManyConnections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return static_cast<int>(USUAL_DESCRIPTORS);
    const rlim_t given = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) limit.rlim_cur = given;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

}  // namespace xq::server
