#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/net/http_client.h"
#include "platform/net/socket_link.h"
#include "wire/packet.h"

namespace xq::fuzz {

/// The game's peers, played by the input. outside.cpp takes the place of `SocketLink`, `HttpClient` and
/// `ChildProcess` when a target is linked, so a run repeats exactly and never contacts an address that the
/// fuzzer has made up. What is given to the functions here arrives when the engine is next pumped.
struct Outside {
    static Outside& get();

    /// For use inside an entry. False while the game has no such connection.
    static bool sendFromHall(const wire::Packet& packet);
    static bool sendFromRoom(const wire::Packet& packet);

    /// Both are empty while no opponent runs.
    struct Opponent {
        std::function<void(std::string)> say;
        std::function<void()> die;
    };

    std::map<const platform::SocketLink*, std::function<void(wire::Packet)>> sockets;  ///< the open ones
    std::function<void(platform::HttpResponse)> reply;  ///< to the latest request
    Opponent opponent;
};

}  // namespace xq::fuzz
