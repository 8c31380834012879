#pragma once

#include <optional>
#include <unordered_map>

#include "server/link.h"
#include "server/profile.h"

namespace xq::server {

/// Who is on which connection of one service.
class Logins {
public:
    /// Gives the id to `link`. Returns the connection that had it until now, if that is another.
    Link* claim(Link& link, UserId id);

    /// Returns whose the connection was.
    std::optional<UserId> release(Link& link);

    std::optional<UserId> idOf(Link& link) const;
    const std::unordered_map<UserId, Link*>& links() const { return m_links; }

private:
    std::unordered_map<UserId, Link*> m_links;
    std::unordered_map<Link*, UserId> m_ids;
};

}  // namespace xq::server
