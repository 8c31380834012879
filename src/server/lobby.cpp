#include "server/lobby.h"

#include "server/accounts.h"

namespace xq::server {
namespace {

constexpr int MAX_TABLE_ID = 32767;  // it travels in a short field
constexpr GameType DEFAULT_ROOM = GAME_TYPE_TEN;

}  // namespace

Lobby::Lobby(Accounts& accounts, const Site& site, Clock clock)
    : m_results(accounts, clock),
      m_context{accounts, m_results, site, std::move(clock),
                [this](UserId player) { m_tableOf.erase(player); }} {}

GameType Lobby::chooseRoom(UserId player, GameType wanted) {
    if (const Table* running = runningTableOf(player)) return running->type();
    for (const GameType type : {GAME_TYPE_TEN, GAME_TYPE_TWENTY, GAME_TYPE_FREE}) {
        if (wanted == GAME_TYPE_UNKNOW && findWaiting(type, tableOf(player))) wanted = type;
    }
    return m_chosenRoom[player] = wanted == GAME_TYPE_UNKNOW ? DEFAULT_ROOM : wanted;
}

bool Lobby::seat(UserId player, Link& link) {
    Seat newcomer{m_context.accounts.profile(player), &link};
    const GameType type = m_chosenRoom.try_emplace(player, DEFAULT_ROOM).first->second;
    Table* table = findWaiting(type);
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
    m_results.retry();
    for (auto next = m_tables.begin(); next != m_tables.end();) {
        Table& table = (next++)->second;
        table.tick();
        settle(table);
    }
}

Table* Lobby::findWaiting(GameType type, const Table* except) {
    for (auto& [id, table] : m_tables) {
        if (&table != except && table.type() == type && table.isWaiting()) return &table;
    }
    return nullptr;
}

/// Ids go round, so that a new table is not mistaken for one that has just closed.
Table* Lobby::openTable(GameType type) {
    if (m_tables.size() == MAX_TABLE_ID) return nullptr;
    do {
        m_lastTableId = m_lastTableId % MAX_TABLE_ID + 1;
    } while (m_tables.contains(m_lastTableId));
    return &m_tables.try_emplace(m_lastTableId, m_lastTableId, type, m_context).first->second;
}

void Lobby::place(Table& table, Seat seat) {
    m_tableOf[seat.id()] = &table;
    table.sit(std::move(seat));
}

/// Moves a player who is left waiting to another who waits, and closes the table if it is empty.
void Lobby::settle(Table& table) {
    Table* other = table.isWaiting() ? findWaiting(table.type(), &table) : nullptr;
    if (other) place(*other, table.takeWaiting());
    if (table.seats().empty()) m_tables.erase(table.id());
}

}  // namespace xq::server
