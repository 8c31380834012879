/*
 * Seats players at tables, pairs those who wait, and opens and closes the tables. `chooseRoom`
 * notes a room type, which `seat` later uses up. `withSeat` and `tick` let a table do what is due,
 * then hand it to `settle`, which may move players or erase the table. `m_tableOf` points into
 * `m_tables`, which works because a `std::map` never moves its elements.
 */
#include "server/lobby.h"

#include "server/accounts.h"

namespace xq::server {
namespace {

constexpr int MAX_TABLE_ID = 32767;  // it travels in a short field
constexpr GameType DEFAULT_ROOM = GAME_TYPE_TEN;

/// The game sits down as soon as its room connection stands, which takes it some seconds at most.
constexpr Seconds CHOICE_KEPT{60};

/// How often the paces of players who are calm again are forgotten.
constexpr Seconds PACE_SWEEP{5};

}  // namespace

// `m_results` is given the clock before `m_context` moves it away, since members are initialised
// in the order of their declaration.
Lobby::Lobby(Accounts& accounts, const Site& site, Clock clock)
    : m_results(accounts, clock), m_context{accounts,
                                            m_results,
                                            m_paces,
                                            site,
                                            std::move(clock),
                                            [this](UserId player) { m_tableOf.erase(player); }} {}

GameType Lobby::chooseRoom(UserId player, GameType wanted) {
    if (const Table* running = runningTableOf(player)) return running->type();
    for (const GameType type : {GAME_TYPE_TEN, GAME_TYPE_TWENTY, GAME_TYPE_FREE}) {
        // The first type with a waiting player replaces `wanted`, so later types are not tried.
        // The player's own table does not count as a match.
        if (wanted == GAME_TYPE_UNKNOW && findWaiting(type, tableOf(player))) wanted = type;
    }
    const GameType type = wanted == GAME_TYPE_UNKNOW ? DEFAULT_ROOM : wanted;
    m_chosenRoom[player] = {type, m_context.clock()};
    return type;
}

bool Lobby::seat(UserId player, Link& link) {
    if (isClosed()) return false;
    const Instant now = m_context.clock();
    const std::string& address = link.peer().address;
    // The address is only asked here and charged afterwards, so that a refusal for the player's
    // own pace costs others at that address nothing.
    if (!m_seatingsFrom.allows(address, now) || !m_paces.of(player).sittingDown.take(now)) return false;
    m_seatingsFrom.take(address, now);
    Seat newcomer{m_context.accounts.profile(player), &link};
    const auto chosen = m_chosenRoom.find(player);
    const GameType type = chosen == m_chosenRoom.end() ? DEFAULT_ROOM : chosen->second.type;
    if (chosen != m_chosenRoom.end()) m_chosenRoom.erase(chosen);
    Table* table = findWaiting(type, nullptr, true);
    if (!table) table = openTable(type);
    if (table) place(*table, std::move(newcomer));
    return table != nullptr;
}

bool Lobby::withSeat(UserId player, const std::function<void(Table&, Seat&)>& action) {
    const auto found = m_tableOf.find(player);
    if (found == m_tableOf.end()) return false;
    Table& table = *found->second;
    table.tick();
    Seat* own = table.find(player);
    // Kept as a flag, because `settle` may erase the table and leave `own` dangling.
    const bool isSeated = own != nullptr;
    if (isSeated) action(table, *own);
    settle(table);
    return isSeated;
}

const Table* Lobby::tableOf(UserId player) const {
    const auto found = m_tableOf.find(player);
    return found == m_tableOf.end() ? nullptr : found->second;
}

const Table* Lobby::runningTableOf(UserId player) const {
    const Table* table = tableOf(player);
    return table && table->game() ? table : nullptr;
}

int Lobby::playersIn(GameType type) const {
    std::size_t players = 0;
    for (const auto& [id, table] : m_tables) players += table.type() == type ? table.seats().size() : 0;
    return static_cast<int>(players);
}

void Lobby::tick() {
    const Instant forgotten = m_context.clock() - CHOICE_KEPT;
    // A choice made at 100 s is dropped by the first tick after 160 s, and `seat` then falls back
    // to `DEFAULT_ROOM`.
    std::erase_if(m_chosenRoom, [forgotten](const auto& entry) { return entry.second.made < forgotten; });
    if (m_context.clock() >= m_nextSweep) {
        m_paces.forgetWhole(m_context.clock());
        m_nextSweep = m_context.clock() + PACE_SWEEP;
    }
    m_results.retry();
    for (auto next = m_tables.begin(); next != m_tables.end();) {
        // Steps on first, since `settle` may erase this table. It erases no other, so `next` stays
        // valid.
        Table& table = (next++)->second;
        table.tick();
        settle(table);
    }
}

Table* Lobby::findWaiting(GameType type, const Table* except, bool withFreeSeat) {
    Table* taken = nullptr;
    for (auto& [id, table] : m_tables) {
        if (&table == except || table.type() != type || !table.isWaiting()) continue;
        if (table.seats().size() == 1) return &table;
        if (!taken) taken = &table;
    }
    return withFreeSeat ? nullptr : taken;
}

/// Ids go round, so that a new table is not mistaken for one that has just closed.
Table* Lobby::openTable(GameType type) {
    if (m_tables.size() == MAX_TABLE_ID) return nullptr;
    do {
        // After 32767 comes 1, as 32767 % 32767 + 1 = 1, so 0 is never an id. The size check above
        // guarantees that the loop finds a free one.
        m_lastTableId = m_lastTableId % MAX_TABLE_ID + 1;
    } while (m_tables.contains(m_lastTableId));
    return &m_tables.try_emplace(m_lastTableId, m_lastTableId, type, m_context).first->second;
}

void Lobby::place(Table& table, Seat seat) {
    m_tableOf[seat.id()] = &table;
    table.sit(std::move(seat));
}

/// Brings a player who waits together with another who waits, at a free seat of their tables or else at
/// a new one, and closes the table if it is empty.
void Lobby::settle(Table& table) {
    Table* other = table.isWaiting() ? findWaiting(table.type(), &table) : nullptr;
    if (other) {
        // If one of the tables has a single seat taken, the waiting player of the other moves
        // there. If neither has, both move to a new table, and nobody moves when no id is free.
        Table* host = other->seats().size() == 1 ? other : nullptr;
        if (!host) host = table.seats().size() == 1 ? &table : openTable(table.type());
        for (Table* from : {&table, other}) {
            if (host && from != host) place(*host, from->takeWaiting());
        }
    }
    // The caller must not touch `table` after this.
    if (table.seats().empty()) m_tables.erase(table.id());
}

}  // namespace xq::server
