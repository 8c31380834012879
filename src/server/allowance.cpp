#include "server/allowance.h"

#include <algorithm>

namespace xq::server {

bool Allowance::take(Instant now) {
    const Instant from = std::max(m_whole, now);
    if (from - now > m_slack) return false;
    m_whole = from + m_interval;
    return true;
}

bool AddressAllowances::take(const std::string& address, Instant now) {
    // An address that has everything back is as good as one never seen.
    if (now >= m_nextSweep) {
        std::erase_if(m_allowances, [now](const auto& entry) { return entry.second.isWhole(now); });
        m_nextSweep = now + m_interval;
    }
    return m_allowances.try_emplace(address, m_most, m_interval).first->second.take(now);
}

}  // namespace xq::server
