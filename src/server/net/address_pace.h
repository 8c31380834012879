#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "server/timing.h"

namespace xq::server {

/// What all the packet connections of each address may be read, together: a club's players and their logins
/// at once, but no flood, however many connections carry it. A site of many addresses, an IPv6 /48, is read
/// as a few addresses together, so that walking its prefixes wins it no more. An address is forgotten once
/// no connection of it is left and it is whole again, so that leaving renews nothing; each step costs
/// O(log n) in the addresses kept.
class AddressPaces {
public:
    /// `burst` is read at once, and then `bytesPerSecond`.
    AddressPaces(std::size_t bytesPerSecond, std::size_t burst);
    AddressPaces(const AddressPaces&) = delete;
    AddressPaces& operator=(const AddressPaces&) = delete;

private:
    /// The addresses that nothing holds, by when they are whole.
    using Forgetting = std::multimap<Instant, const std::string*>;

    struct Pace {
        Instant whole{};  ///< when all that was read has been paid for
        int shares = 1;   ///< of one address's pace that it has
        int connections = 0;
        std::optional<Forgetting::iterator> forgetting;  ///< once no connection is left
    };

    using Paces = std::map<std::string, Pace>;

public:
    /// A connection's part of its address's pace, for as long as the connection is kept.
    class Share {
    public:
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share();

        /// Counts what has been read from the connection.
        void spend(std::size_t bytes, Instant now);
        /// When the address may be read again: `now` if it may at once.
        Instant readableAt(Instant now) const;

    private:
        friend class AddressPaces;

        Share(AddressPaces& paces, Paces::iterator pace, std::optional<Paces::iterator> site)
            : m_paces(paces), m_pace(pace), m_site(site) {}

        AddressPaces& m_paces;
        Paces::iterator m_pace;
        std::optional<Paces::iterator> m_site;
    };

    /// Of a connection from `address`, which belongs to `site` if that is given.
    Share join(const std::string& address, const std::optional<std::string>& site, Instant now);

    /// A site has as many shares as this of one address's pace.
    static constexpr int SITE_SHARES = 4;

    /// How many addresses are kept.
    std::size_t size() const { return m_paces.size(); }

private:
    Paces::iterator take(const std::string& key, int shares);
    void leave(Paces::iterator pace);
    void spend(Pace& pace, std::size_t bytes, Instant now) const;
    Instant readableAt(const Pace& pace) const;
    void forgetWhole(Instant now);

    Duration m_perByte;
    Duration m_slack;
    Paces m_paces;
    Forgetting m_forgetting;
};

/// Since when a connection's peer has kept sending while its pace held it back. One that keeps it up is to
/// be dropped, so that the kernel does not hold its flood; a burst that is read up in the end is forgiven.
class Overrun {
public:
    /// After a read: whether bytes wait still, and whether the next read is held back. A read that is held
    /// back may find nothing waiting, as the peer sends only once the kernel has room again.
    void read(bool waiting, bool heldBack, Instant now);
    /// After a pause: whether the peer sent more meanwhile.
    void resumed(bool waiting);

    /// When the connection is to be dropped, if it goes on so; none while it keeps within its pace.
    std::optional<Instant> dropAt(Duration limit) const;

private:
    std::optional<Instant> m_since;
};

}  // namespace xq::server
