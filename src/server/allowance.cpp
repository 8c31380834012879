/*
 * Limits how often something is done, per address, by storing one instant instead of a count.
 */
#include "server/allowance.h"

#include <algorithm>

namespace xq::server {

bool Allowance::take(Instant now) {
    if (!allows(now)) return false;
    // With 3 at once and 10 s between, takes at 0 s move `m_whole` to 10, 20 and 30 s. A fourth is
    // 30 s ahead, over the slack of 20, until 10 s.
    m_whole = std::max(m_whole, now) + m_interval;
    return true;
}

bool Allowance::allows(Instant now) const {
    return std::max(m_whole, now) - now <= m_slack;
}

bool AddressAllowances::take(const std::string& address, Instant now) {
    // An address that has everything back is as good as one never seen.
    if (now >= m_nextSweep) {
        std::erase_if(m_allowances, [now](const auto& entry) { return entry.second.isWhole(now); });
        m_nextSweep = now + m_interval;
    }
    return m_allowances.try_emplace(address, m_most, m_interval).first->second.take(now);
}

bool AddressAllowances::allows(const std::string& address, Instant now) const {
    const auto allowance = m_allowances.find(address);
    return allowance == m_allowances.end() || allowance->second.allows(now);
}

}  // namespace xq::server
