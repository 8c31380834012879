#include "server/net/address_pace.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace xq::server {

AddressPaces::AddressPaces(std::size_t bytesPerSecond, std::size_t burst)
    : m_perByte(Duration(Seconds(1)) / static_cast<std::int64_t>(std::max<std::size_t>(bytesPerSecond, 1))),
      m_slack(m_perByte * static_cast<std::int64_t>(burst)) {}

AddressPaces::Share AddressPaces::join(const std::string& address, Instant now) {
    forgetWhole(now);
    const Paces::iterator pace = m_paces.try_emplace(address).first;
    if (pace->second.forgetting) m_forgetting.erase(*std::exchange(pace->second.forgetting, std::nullopt));
    ++pace->second.connections;
    return Share(*this, pace);
}

void AddressPaces::forgetWhole(Instant now) {
    while (!m_forgetting.empty() && m_forgetting.begin()->first <= now) {
        m_paces.erase(*m_forgetting.begin()->second);
        m_forgetting.erase(m_forgetting.begin());
    }
}

AddressPaces::Share::~Share() {
    if (--m_pace->second.connections > 0) return;
    // Kept while it owes, else a flood would leave and come back whole; the next to join forgets it.
    m_pace->second.forgetting = m_paces.m_forgetting.emplace(m_pace->second.whole, &m_pace->first);
}

void AddressPaces::Share::spend(std::size_t bytes, Instant now) {
    Instant& whole = m_pace->second.whole;
    whole = std::max(whole, now) + m_paces.m_perByte * static_cast<std::int64_t>(bytes);
}

Instant AddressPaces::Share::readableAt(Instant now) const {
    return std::max(now, m_pace->second.whole - m_paces.m_slack);
}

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
