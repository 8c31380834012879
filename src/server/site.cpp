/*
 * Writes picture addresses and reads the player's id back out of them, so both methods must agree
 * on the form.
 */
#include "server/site.h"

#include <fmt/core.h>

#include "base/text.h"

namespace xq::server {
namespace {

constexpr std::string_view AVATAR_FOLDER = "/avatar/";

}  // namespace

std::string Site::avatarUrl(const Profile& player, const Peer& viewer) const {
    if (player.avatarDigest.empty()) return {};
    std::string host = hostFor(viewer);
    // Brackets keep an IPv6 host's colons apart from the port: ::1 becomes [::1].
    if (host.find(':') != std::string::npos) host = '[' + host + ']';
    return fmt::format("http://{}:{}{}{}-{}.png", host, ports.http, AVATAR_FOLDER, player.id,
                       player.avatarDigest);
}

std::optional<UserId> Site::avatarOwner(std::string_view target) {
    if (!target.starts_with(AVATAR_FOLDER)) return std::nullopt;
    target.remove_prefix(AVATAR_FOLDER.size());
    // From /avatar/42-ab.png this parses 42; without a dash, all that remains.
    return parseNumber<UserId>(target.substr(0, target.find('-')));
}

}  // namespace xq::server
