#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "server/timing.h"

namespace xq::server {

/// What all the packet connections of each address may be read, together: a club's players and their logins
/// at once, but no flood, however many connections carry it. An address is forgotten once no connection of
/// it is left and it is whole again, so that leaving renews nothing; each step costs O(log n) in the
/// addresses kept.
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

        Share(AddressPaces& paces, Paces::iterator pace) : m_paces(paces), m_pace(pace) {}

        AddressPaces& m_paces;
        Paces::iterator m_pace;
    };

    Share join(const std::string& address, Instant now);

    /// How many addresses are kept.
    std::size_t size() const { return m_paces.size(); }

private:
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
