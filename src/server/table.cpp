#include "server/table.h"

#include <algorithm>
#include <utility>

#include "base/utf8.h"
#include "server/fields.h"
#include "server/plain_text.h"
#include "server/results.h"
#include "server/room_messages.h"
#include "server/subcommands.h"
#include "wire/commands.h"

namespace xq::server {
namespace {

constexpr std::size_t MAX_CHAT_CHARACTERS = 32;
constexpr int PLAYERS_LINE = 1;  // the one kind of chat that the game sends
constexpr int CHAT_REFUSED = -1;
constexpr int GAME_IS_RUNNING = -4;

bool isReady(const Seat& seat) {
    return seat.link && seat.status == STATUS_PLAYER_RSTART;
}

}  // namespace

TableStatus Table::status() const {
    if (m_game) return statusToMove(flagOf(m_game->referee.toMove()));
    if (m_timeSetting) return STATUS_TABLE_WAIT_FOR_SETTIME;
    if (m_seats.size() < 2) return m_seats.empty() ? STATUS_TABLE_EMPTY : STATUS_TABLE_ONE_PLAYER;
    const bool over = std::ranges::count(m_seats, STATUS_PLAYER_OVER, &Seat::status) == 2;
    return over ? STATUS_TABLE_OVER : STATUS_TABLE_TWO_PLAYER;
}

const Seat* Table::seatOf(Side side) const {
    const auto found = std::ranges::find(m_seats, side, &Seat::side);
    return found == m_seats.end() ? nullptr : &*found;
}

Seat* Table::find(UserId player) {
    const auto found = std::ranges::find(m_seats, player, &Seat::id);
    return found == m_seats.end() ? nullptr : &*found;
}

bool Table::isWaiting() const {
    // Only one who is ready is offered to a newcomer, so that one who never gets ready holds nobody.
    if (m_game || m_unstored || std::ranges::count_if(m_seats, isReady) != 1) return false;
    // Until the player may hear of another newcomer, nobody is brought: others who wait meet it a little
    // later.
    const Seat& waiting = *std::ranges::find_if(m_seats, isReady);
    if (!m_context.paces.peek(waiting.id()).arrivalsHeard.allows(now())) return false;
    if (m_seats.size() == 1) return true;
    // A ready opponent who is cut off keeps the player while the seat is held for them.
    const bool isOtherIdle = std::ranges::count(m_seats, STATUS_PLAYER_RSTART, &Seat::status) == 1;
    return isOtherIdle && now() >= std::ranges::find_if(m_seats, isReady)->readySince + READY_WAIT;
}

void Table::sit(Seat newcomer) {
    newcomer.number = m_seats.empty() ? 1 : 3 - m_seats[0].number;
    newcomer.side = m_seats.empty() ? SIDE_RED : opposite(m_seats[0].side);
    m_seats.push_back(std::move(newcomer));
    for (const Seat& seat : m_seats) {
        if (m_seats.size() == 2) m_context.paces.of(seat.id()).arrivalsHeard.take(now());
        seat.send(messages::comeIn(*this, seat, m_context.site));
    }
    startIfReady();
}

Seat Table::takeWaiting() {
    const auto waiting = std::ranges::find_if(m_seats, isReady);
    Seat seat = std::move(*waiting);
    m_seats.erase(waiting);
    if (!m_seats.empty()) broadcast(messages::left(*this, seat.id()));
    return seat;
}

void Table::getReady(Seat& seat) {
    if (m_game || m_unstored) return seat.send(answer(CLIENT_MSG_START, GAME_IS_RUNNING));
    // A repeat is news to nobody else, and a flood of them would cut the opponent off.
    if (seat.status == STATUS_PLAYER_RSTART) return seat.send(messages::ready(*this));
    seat.status = STATUS_PLAYER_RSTART;
    seat.readySince = now();
    broadcast(messages::ready(*this));
    startIfReady();
}

void Table::startIfReady() {
    if (m_context.isClosed) return;
    if (std::ranges::count_if(m_seats, isReady) < 2) return;
    if (m_type != GAME_TYPE_FREE) return startGame(m_type == GAME_TYPE_TEN ? TEN_MINUTES : TWENTY_MINUTES);
    if (!m_timeSetting) return beginTimeSetting();
    if (m_timeSetting->accepted) startGame(*m_timeSetting->proposal);
}

void Table::leave(Seat& seat) {
    const UserId leaver = seat.id();
    // The leaver goes after the end of the game, which must come first unless it waits for the database.
    if (m_game) endByLoss(seat, ENDTYPE_LEAVE);
    // The end of a game has already removed a player who is away.
    if (find(leaver)) unseat(leaver);
}

void Table::unseat(UserId player) {
    Link* link = find(player)->link;
    std::erase_if(m_seats, [player](const Seat& seat) { return seat.id() == player; });
    m_timeSetting.reset();
    m_context.onUnseated(player);

    const wire::PacketWriter packet = messages::left(*this, player);
    if (link) link->send(packet);
    broadcast(packet);
}

void Table::removeAll(const std::function<bool(const Seat&)>& isGone) {
    std::vector<UserId> gone;
    for (const Seat& seat : m_seats) {
        if (isGone(seat)) gone.push_back(seat.id());
    }
    for (const UserId player : gone) unseat(player);
}

void Table::chat(Seat& seat, int type, std::string_view text) {
    const Seat* opponent = opponentOf(seat);
    const bool fits = type == PLAYERS_LINE && isPlainText(text, TAB) &&
                      utf8::length(text) <= MAX_CHAT_CHARACTERS &&
                      (!opponent || m_context.paces.peek(opponent->id()).linesHeard.allows(now())) &&
                      m_context.paces.of(seat.id()).chat.take(now());
    seat.send(answer(CLIENT_MSG_CHAT, fits ? 0 : CHAT_REFUSED, CHAT_SEND));
    if (!fits || !opponent) return;
    m_context.paces.of(opponent->id()).linesHeard.take(now());
    opponent->send(messages::chat(seat.profile, type, text));
}

void Table::tick() {
    if (m_unstored) {
        if (!m_unstored->result->isStored) return;
        const UnstoredEnd stored = std::move(*std::exchange(m_unstored, std::nullopt));
        return closeGame(stored.outcome, stored.players, *stored.result);
    }
    if (!m_game)
        return removeAll(
            [this](const Seat& seat) { return isOverdue(seat) || isHoldingUpTimeSetting(seat); });

    for (Seat& seat : m_seats) {
        if (seat.awayUntil) tellOfCut(seat);
    }
    const auto absent = std::ranges::min_element(
        m_seats, {}, [](const Seat& seat) { return seat.awayUntil.value_or(Instant::max()); });
    if (isOverdue(*absent)) {
        endByLoss(*absent, ENDTYPE_LEAVE);
    } else if (m_game->clock.hasRunOut(now())) {
        endByLoss(*seatOf(m_game->referee.toMove()), ENDTYPE_TIMEOUT);
    }
}

void Table::broadcast(const wire::PacketWriter& packet) const {
    for (const Seat& seat : m_seats) seat.send(packet);
}

void Table::setStatuses(PlayerStatus status) {
    for (Seat& seat : m_seats) seat.status = status;
}

}  // namespace xq::server
