#pragma once

#include <functional>
#include <map>
#include <unordered_map>

#include "server/results.h"
#include "server/table.h"

namespace xq::server {

/// All tables: who sits where, and who is brought together with whom.
class Lobby {
public:
    /// So many players of one address may sit down at once, and then one a second.
    static constexpr int SEATINGS_AT_ONCE_FROM_ADDRESS = 20;

    Lobby(Accounts& accounts, const Site& site, Clock clock);
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    /// Notes where the player will sit down next, and returns that room's type. `GAME_TYPE_UNKNOW` asks
    /// for one in which someone waits. A player with a running game is sent back to it.
    GameType chooseRoom(UserId player, GameType wanted);

    /// Seats a player who has no seat. False when all table ids are taken, or when the player, or all
    /// players of the address together, sit down faster than they are allowed.
    bool seat(UserId player, Link& link);

    /// Does something at the player's table, after what is due there and with all that follows from it.
    /// False if the player has no seat.
    bool withSeat(UserId player, const std::function<void(Table&, Seat&)>& action);

    const Table* tableOf(UserId player) const;
    const Table* runningTableOf(UserId player) const;
    int playersIn(GameType type) const;

    /// From now on no game starts, nobody sits down and nobody logs in, since the server stops. What is
    /// under way goes on.
    void close() { m_context.isClosed = true; }
    bool isClosed() const { return m_context.isClosed; }

    /// How many players have chosen a room and not sat down yet.
    std::size_t choicesKept() const { return m_chosenRoom.size(); }
    /// How many players' paces are kept: only of those who have chatted, gone away or sat down lately.
    std::size_t pacesKept() const { return m_paces.size(); }
    /// Of all tables, including those that have closed.
    Results& results() { return m_results; }

    void tick();

private:
    /// A table with a free seat comes first. `withFreeSeat` takes no other.
    Table* findWaiting(GameType type, const Table* except = nullptr, bool withFreeSeat = false);
    Table* openTable(GameType type);
    void place(Table& table, Seat seat);
    void settle(Table& table);

    Results m_results;
    Paces m_paces;
    /// Many accounts are free, an address is not.
    AddressAllowances m_seatingsFrom{SEATINGS_AT_ONCE_FROM_ADDRESS, Seconds(1)};
    Instant m_nextSweep{};
    TableContext m_context;
    std::map<int, Table> m_tables;
    std::unordered_map<UserId, Table*> m_tableOf;
    struct Choice {
        GameType type;
        Instant made;
    };

    std::unordered_map<UserId, Choice> m_chosenRoom;
    int m_lastTableId = 0;
};

}  // namespace xq::server
