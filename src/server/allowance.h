#pragma once

#include <string>
#include <unordered_map>

#include "server/timing.h"

namespace xq::server {

/// So many at once, and then one each `interval`: what a person or a household does, and no flood.
class Allowance {
public:
    constexpr Allowance(int most, Duration interval) : m_interval(interval), m_slack(interval * (most - 1)) {}

    /// Whether one more may be had at `now`, and takes it if so.
    bool take(Instant now);
    /// Whether one more may be had at `now`, taking nothing.
    bool allows(Instant now) const;

    /// Whether nothing has been taken that has not come back by `now`.
    bool isWhole(Instant now) const { return m_whole <= now; }

private:
    Duration m_interval;
    Duration m_slack;
    Instant m_whole{};  ///< when all has come back
};

/// An allowance for each address, forgotten once it is whole again.
class AddressAllowances {
public:
    AddressAllowances(int most, Duration interval) : m_most(most), m_interval(interval) {}

    bool take(const std::string& address, Instant now);
    /// Whether `take` would give one, taking nothing: for what is paid only once it is done.
    bool allows(const std::string& address, Instant now) const;

private:
    int m_most;
    Duration m_interval;
    std::unordered_map<std::string, Allowance> m_allowances;
    Instant m_nextSweep{};
};

}  // namespace xq::server
