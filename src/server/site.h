#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/link.h"
#include "server/options.h"
#include "server/profile.h"

namespace xq::server {

/// The protocol allows for several room servers; this is the only one.
inline constexpr int SERVER_ID = 1;

/// The addresses that the server hands out.
struct Site {
    std::string publicHost;
    Ports ports;

    const std::string& hostFor(const Peer& peer) const {
        return publicHost.empty() ? peer.reachedAt : publicHost;
    }

    /// Empty for a player without a picture. It changes with the picture, because the game fetches an
    /// address only once.
    std::string avatarUrl(const Profile& player, const Peer& viewer) const;

    /// Whose picture a request's target asks for.
    static std::optional<UserId> avatarOwner(std::string_view target);
};

}  // namespace xq::server
