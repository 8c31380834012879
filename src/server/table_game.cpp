#include "base/log.h"
#include "server/accounts.h"
#include "server/fields.h"
#include "server/results.h"
#include "server/room_messages.h"
#include "server/table.h"
#include "wire/commands.h"

namespace xq::server {
namespace {

constexpr int NOT_POSSIBLE_NOW = -4;
constexpr int OPPONENT_IS_CUT_OFF = -5;

/// A question that another box has covered is never answered, and must not block the next one for good.
constexpr int MOVES_UNTIL_REQUEST_LAPSES = 2;

Outcome lossOf(const Seat& loser, EndType endType) {
    return {flagOf(opposite(loser.side)), endType};
}

}  // namespace

void Table::startGame(TimeControl control) {
    m_timeSetting.reset();
    m_game.emplace(GameClock(control, now()));
    setStatuses(STATUS_PLAYER_ACTIVE);
    for (Seat& seat : m_seats) seat.boardSince = 0;
    broadcast(messages::gameStart(*this, control));
}

void Table::move(Seat& seat, ChessMoveData move) {
    // A refusal would put a box over the result of the game that this move just missed.
    if (!m_game) return;
    auto& [clock, referee, request] = *m_game;
    const Verdict verdict = referee.play(seat.side, move);
    if (isRefusal(verdict)) return seat.send(answer(CLIENT_MSG_MOVE, toInt(verdict)));

    const Instant time = now();
    clock.beginTurn(referee.toMove(), time);
    if (request && referee.movesMade() >= request->movesMade + MOVES_UNTIL_REQUEST_LAPSES) request.reset();
    broadcast(messages::move(verdict, move, status(), seat.id(), clock.read(seat.side, time).used));
    if (referee.outcome()) endGame(*referee.outcome());
}

int Table::refusalOf(Request kind, const Seat& asker) const {
    if (!m_game) return NOT_POSSIBLE_NOW;
    if (kind == Request::Surrender) return 0;
    if (!opponentOf(asker)->link) return OPPONENT_IS_CUT_OFF;
    const bool hasMoved = m_game->referee.movesMade() > (asker.side == SIDE_RED ? 0 : 1);
    return m_game->request || (kind == Request::Undo && !hasMoved) ? NOT_POSSIBLE_NOW : 0;
}

void Table::ask(Seat& seat, Request kind) {
    const int refusal = refusalOf(kind, seat);
    seat.send(messages::requestAnswer(kind, refusal));
    if (refusal != 0) return;

    opponentOf(seat)->send(messages::requestPush(kind, *this, seat));
    // The game accepts a resignation without asking its player, so there is no answer worth waiting for.
    if (kind == Request::Surrender) return endByRequest(kind, seat.id(), lossOf(seat, ENDTYPE_SURRENDER));
    m_game->request = {kind, seat.side, m_game->referee.movesMade()};
}

void Table::reply(Seat& seat, Request kind, bool agreed) {
    if (!m_game || !m_game->request || m_game->request->kind != kind || m_game->request->asker == seat.side)
        return;
    m_game->request.reset();
    const Seat& asker = *opponentOf(seat);
    if (kind == Request::Undo) {
        settleUndo(asker, agreed);
    } else if (agreed) {
        endByRequest(kind, asker.id(), {FLAG_NONE, ENDTYPE_DRAW});
    } else {
        sendResult(kind, false, asker.id());
    }
}

void Table::settleUndo(const Seat& asker, bool agreed) {
    Referee& referee = m_game->referee;
    std::vector<ChessMoveData> takenBack;
    if (agreed) {
        takenBack.push_back(referee.takeBack());
        if (referee.toMove() != asker.side) takenBack.push_back(referee.takeBack());
        m_game->clock.beginTurn(asker.side, now());
    }
    broadcast(messages::undoResult(*this, asker.id(), takenBack));

    // A board takes moves back from its own history, which begins where it was last sent whole.
    for (Seat& seat : m_seats) {
        if (seat.link && seat.boardSince > referee.movesMade()) sendSnapshot(seat);
    }
}

void Table::sendResult(Request kind, bool agreed, UserId asker) const {
    for (const Seat& seat : m_seats) seat.send(messages::requestResult(kind, agreed, *this, seat, asker));
}

void Table::endByRequest(Request kind, UserId asker, Outcome outcome) {
    stopGame();
    sendResult(kind, true, asker);
    announceEnd(outcome);
}

void Table::endByLoss(const Seat& loser, EndType endType) {
    endGame(lossOf(loser, endType));
}

void Table::endGame(Outcome outcome) {
    stopGame();
    announceEnd(outcome);
}

void Table::stopGame() {
    m_game.reset();
    setStatuses(STATUS_PLAYER_OVER);
}

void Table::announceEnd(Outcome outcome) {
    const Seat& winner = *seatOf(outcome.winner == FLAG_BLACK ? SIDE_BLACK : SIDE_RED);
    const Seat& loser = *opponentOf(winner);
    const std::array players{seatOf(SIDE_RED)->profile, seatOf(SIDE_BLACK)->profile};
    // The end is told only once the result is stored, however long another program holds the database.
    std::shared_ptr<const StoredResult> result =
        m_context.results.store({winner.id(), loser.id(), outcome.winner == FLAG_NONE});
    if (!result->isStored) {
        m_unstored = {outcome, std::move(result), players};
        // As after any end, nobody waits for a player who is away, who would come back to a dead board.
        return removeAll([](const Seat& seat) { return seat.awayUntil.has_value(); });
    }
    closeGame(outcome, players, *result);
}

void Table::closeGame(Outcome outcome, const std::array<Profile, 2>& before, const StoredResult& result) {
    std::array<Profile, 2> after = before;
    try {
        for (Profile& player : after) player = m_context.accounts.profile(player.id);
    } catch (const std::exception& error) {
        // Trying again would count the game twice.
        log::error("Cannot read back the profiles of players {} and {}: {}", before[0].id, before[1].id,
                   error.what());
        after = before;
    }
    for (Seat& seat : m_seats) seat.profile = after[seat.side];

    // Other games of these players may have been stored since this one, in the same go or while it ended:
    // the end tells of this game alone.
    std::array<int, 2> changes{};
    const Side winnerSide = outcome.winner == FLAG_BLACK ? SIDE_BLACK : SIDE_RED;
    for (const Side side : {SIDE_RED, SIDE_BLACK}) {
        if (!result.scores) break;
        const ScoreChange& own = (*result.scores)[side == winnerSide ? 0 : 1];
        after[side].score = own.score;
        changes[side] = own.change;
    }
    broadcast(messages::gameClose(*this, outcome, after, changes));

    for (Seat& seat : m_seats) seat.side = opposite(seat.side);
    removeAll([](const Seat& seat) { return seat.awayUntil.has_value(); });
}

}  // namespace xq::server
