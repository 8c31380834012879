#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "server/timing.h"
#include "wire/signature.h"

namespace xq::server {

/// 0 asks for a free port.
struct Ports {
    int http = 8470;
    int hall = 8471;
    int room = 8472;
};

/// What one peer, and all of them together, may cost. These times are real ones, whatever the `Clock` says.
struct Limits {
    /// That an HTTP exchange may stand still, nothing read or written; a request waits so long for a
    /// database that another program holds.
    Duration httpStandStill = Seconds(20);
    Duration httpWhole = Seconds(90);  ///< for a request and its answer; a megabyte at 20 KB/s fits
    Duration firstPacket = Seconds(20);
    Duration silence = Seconds(120);                ///< between whole packets; outlasts `AWAY_LIMIT`
    std::size_t unsentBytes = 256 * 1024;           ///< for one connection
    std::size_t allUnsentBytes = 64 * 1024 * 1024;  ///< for all together, with HTTP bodies
    std::size_t readBytesPerSecond = 32 * 1024;     ///< a faster sender is made to wait
    /// For all the packet connections of one address together. A move is some 30 bytes; a player who also
    /// chats as fast as the tables allow sends under 200 bytes a second, so 80 such players fit, and a
    /// club that plays fast sends far less. A login with its room is under 1 KB, so 100 may come at once.
    std::size_t addressReadBytesPerSecond = 16 * 1024;
    std::size_t addressReadBurst = 128 * 1024;
    /// That a peer may keep sending faster than it may be read, before it is dropped.
    Duration overrun = Seconds(5);
    /// What the kernel holds unread for a packet connection: a player's packets are small, and a flood is
    /// to wait with its sender.
    std::size_t packetReceiveBuffer = 4 * 1024;
    int httpConnectionsPerAddress = 32;
    /// At once, over all ports and addresses; 0 takes as many as the process has descriptors for. So that
    /// a few addresses cannot lock the others out, the last quarter goes to addresses that have few.
    int connections = 0;
};

struct Options {
    std::string bindAddress = "127.0.0.1";
    std::string publicHost;  ///< if empty, each peer is told the address at which it reached the server
    Ports ports;
    std::filesystem::path database;
    std::string appKey{wire::DEFAULT_APP_KEY};
    std::vector<std::string> notices;
    Limits limits;
    Clock clock = std::chrono::steady_clock::now;
};

}  // namespace xq::server
