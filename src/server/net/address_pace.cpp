/*
 * Paces reading by one instant for each address or site, `whole`, which every read pushes on by
 * what its bytes cost; reading may go on while that instant is no further ahead than the burst's
 * worth of time. A `Share` charges its address and its site, and waits for the later of the two.
 * It holds map iterators, which stay valid as others come and go, and must not outlive its
 * `AddressPaces`.
 */
#include "server/net/address_pace.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace xq::server {

// At 1000 bytes a second a byte costs 1 ms, and a burst of 5000 gives 5 s of slack. A rate of 0
// counts as 1, as it is divided by.
AddressPaces::AddressPaces(std::size_t bytesPerSecond, std::size_t burst)
    : m_perByte(Duration(Seconds(1)) / static_cast<std::int64_t>(std::max<std::size_t>(bytesPerSecond, 1))),
      m_slack(m_perByte * static_cast<std::int64_t>(burst)) {}

AddressPaces::Share AddressPaces::join(const std::string& address, const std::optional<std::string>& site,
                                       Instant now) {
    forgetWhole(now);
    return Share(*this, take(address, 1),
                 site ? std::optional(take(*site, SITE_SHARES)) : std::optional<Paces::iterator>());
}

AddressPaces::Paces::iterator AddressPaces::take(const std::string& key, int shares) {
    const Paces::iterator pace = m_paces.try_emplace(key).first;
    if (pace->second.forgetting) m_forgetting.erase(*std::exchange(pace->second.forgetting, std::nullopt));
    pace->second.shares = shares;
    ++pace->second.connections;
    return pace;
}

void AddressPaces::leave(Paces::iterator pace) {
    if (--pace->second.connections > 0) return;
    // Kept while it owes, else a flood would leave and come back whole; the next to join forgets it.
    pace->second.forgetting = m_forgetting.emplace(pace->second.whole, &pace->first);
}

void AddressPaces::spend(Pace& pace, std::size_t bytes, Instant now) const {
    // Idle time saves up nothing beyond the burst, as the cost is added to `now` at the earliest.
    // At 1 ms a byte, 2000 bytes cost one share 2 s, but four shares 500 ms.
    pace.whole = std::max(pace.whole, now) + m_perByte * static_cast<std::int64_t>(bytes) / pace.shares;
}

Instant AddressPaces::readableAt(const Pace& pace) const {
    // A larger pace has a burst as much larger: the same time's worth.
    return pace.whole - m_slack;
}

void AddressPaces::forgetWhole(Instant now) {
    while (!m_forgetting.empty() && m_forgetting.begin()->first <= now) {
        // No `Share` points at this entry, since `take` removes an address from `m_forgetting`
        // when it is joined again.
        m_paces.erase(*m_forgetting.begin()->second);
        m_forgetting.erase(m_forgetting.begin());
    }
}

AddressPaces::Share::~Share() {
    m_paces.leave(m_pace);
    if (m_site) m_paces.leave(*m_site);
}

void AddressPaces::Share::spend(std::size_t bytes, Instant now) {
    m_paces.spend(m_pace->second, bytes, now);
    if (m_site) m_paces.spend((*m_site)->second, bytes, now);
}

Instant AddressPaces::Share::readableAt(Instant now) const {
    const Instant own = std::max(now, m_paces.readableAt(m_pace->second));
    return m_site ? std::max(own, m_paces.readableAt((*m_site)->second)) : own;
}

// Keeps the first instant of being held back. A read that is not held back but leaves bytes
// waiting changes nothing: only catching up clears it.
void Overrun::read(bool waiting, bool heldBack, Instant now) {
    if (heldBack) {
        if (!m_since) m_since = now;
    } else if (!waiting) {
        m_since.reset();
    }
}

void Overrun::resumed(bool waiting) {
    if (!waiting) m_since.reset();
}

std::optional<Instant> Overrun::dropAt(Duration limit) const {
    if (!m_since) return std::nullopt;
    return *m_since + limit;
}

}  // namespace xq::server
