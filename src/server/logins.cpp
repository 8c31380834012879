/*
 * Keeps two maps in step, so that an id has one connection and a connection one id.
 */
#include "server/logins.h"

#include <utility>

#include "server/fields.h"

namespace xq::server {

Link* Logins::claim(Link& link, UserId id) {
    if (m_ids.try_emplace(&link, id).first->second != id) throw ProtocolViolation("it claims a second id");
    Link* older = std::exchange(m_links[id], &link);
    if (older == &link) return nullptr;
    // The older connection loses its id here, so its later `release` leaves the new holder in
    // `m_links`; a null `older` erases nothing.
    m_ids.erase(older);
    return older;
}

std::optional<UserId> Logins::release(Link& link) {
    const std::optional<UserId> id = idOf(link);
    if (id) m_links.erase(*id);
    m_ids.erase(&link);
    return id;
}

std::optional<UserId> Logins::idOf(Link& link) const {
    const auto found = m_ids.find(&link);
    if (found == m_ids.end()) return std::nullopt;
    return found->second;
}

}  // namespace xq::server
