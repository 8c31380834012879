#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "server/allowance.h"
#include "server/link.h"
#include "server/profile.h"

namespace xq::server {

class Accounts;
class Lobby;
struct Site;

/// The HTTP API: signed JSON requests, and the avatars.
class Api {
public:
    Api(Accounts& accounts, const Lobby& lobby, const Site& site, std::string appKey,
        std::vector<std::string> notices, Clock clock);

    /// What one address may make the server store in an hour: more than a school's room of players
    /// needs, and too little to fill a disk.
    static constexpr int NEW_ACCOUNTS_PER_HOUR = 30;
    static constexpr int FEEDBACK_PER_HOUR = 100;

    HttpResponse handle(const HttpRequest& request);

private:
    struct Call;
    struct Route;

    static const std::vector<Route> ROUTES;

    HttpResponse serveAvatar(UserId owner);
    json::json_node answer(const HttpRequest& request);
    std::optional<UserId> authenticate(const json::json_node& envelope);
    json::json_node describe(UserId id, const Peer& viewer);

    json::json_node logIn(const Call& call);
    json::json_node checkVersion(const Call& call);
    json::json_node listNotices(const Call& call);
    json::json_node changeProfile(const Call& call);
    json::json_node uploadAvatar(const Call& call);
    json::json_node sendFeedback(const Call& call);
    json::json_node listFeedback(const Call& call);

    Accounts& m_accounts;
    const Lobby& m_lobby;
    const Site& m_site;
    std::string m_appKey;
    std::vector<std::string> m_notices;
    Clock m_clock;
    AddressAllowances m_newAccounts;
    AddressAllowances m_feedback;
};

}  // namespace xq::server
