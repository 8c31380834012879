#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/game_clock.h"
#include "server/referee.h"
#include "server/seat.h"

namespace xq::server {

class Accounts;
class Results;
struct StoredResult;
struct Site;

enum class Request { Undo, Draw, Surrender };

struct PendingRequest {
    Request kind;
    Side asker;
    int movesMade;  ///< when it was asked
};

struct Game {
    GameClock clock;
    Referee referee;
    std::optional<PendingRequest> request;
};

/// What all tables share.
struct TableContext {
    Accounts& accounts;
    Results& results;
    Paces& paces;
    const Site& site;
    Clock clock;
    std::function<void(UserId)> onUnseated;
    bool isClosed = false;  ///< no game starts: the server stops
};

/// Two seats and the games played at them. Each operation sends the players what follows from it, and
/// takes whatever a player may send at any time. A `Seat&` is one of this table's, and lasts until
/// someone sits down or leaves.
class Table {
public:
    Table(int id, GameType type, const TableContext& context) : m_id(id), m_type(type), m_context(context) {}

    int id() const { return m_id; }
    GameType type() const { return m_type; }
    TableStatus status() const;
    const std::optional<Game>& game() const { return m_game; }

    const std::vector<Seat>& seats() const { return m_seats; }
    const Seat* seatOf(Side side) const;
    const Seat* opponentOf(const Seat& seat) const { return seatOf(opposite(seat.side)); }
    Seat* find(UserId player);

    /// Whether a player here is ready and has nobody to play with: alone, or opposite one who is not ready
    /// `READY_WAIT` after getting ready, whoever has come and gone since. Not while the player has heard
    /// of as many newcomers as its pace allows.
    bool isWaiting() const;

    // Coming and going (table.cpp)

    void sit(Seat newcomer);
    /// Hands over the waiting player, who is told nothing until seated elsewhere. One left behind is told
    /// as of any leaving.
    Seat takeWaiting();
    void getReady(Seat& seat);
    /// Loses a running game.
    void leave(Seat& seat);
    void chat(Seat& seat, int type, std::string_view text);

    /// Acts on every limit that has passed.
    void tick();

    // The time setting of a free table (table_time_setting.cpp)

    void proposeTime(Seat& seat, TimeControl control);
    void answerTime(Seat& seat, bool accepted);

    // Playing (table_game.cpp)

    void move(Seat& seat, ChessMoveData move);
    void ask(Seat& seat, Request kind);
    void reply(Seat& seat, Request kind, bool agreed);

    // Being away (table_absence.cpp)

    void disconnect(Seat& seat);
    /// Sends all that the player needs to go on, over `link`, which may be a new one.
    void synchronise(Seat& seat, Link& link);
    void setInBackground(Seat& seat, bool inBackground);

private:
    struct TimeSetting {
        Instant deadline;
        std::optional<TimeControl> proposal;  ///< until it is answered
        bool isProposed = false;              ///< ever, by this pair
        bool accepted = false;
    };

    /// The end of a game that the database could not take yet. Until it is stored no game starts here,
    /// but the players are as free to go as after any end.
    struct UnstoredEnd {
        Outcome outcome;
        std::shared_ptr<const StoredResult> result;
        std::array<Profile, 2> players;  ///< red and black, as they were before it
    };

    Instant now() const { return m_context.clock(); }
    void broadcast(const wire::PacketWriter& packet) const;
    void setStatuses(PlayerStatus status);
    void unseat(UserId player);
    void removeAll(const std::function<bool(const Seat&)>& isGone);
    void startIfReady();

    void beginTimeSetting();
    void resumeTimeSetting(const Seat& seat) const;
    bool isHoldingUpTimeSetting(const Seat& seat) const;

    void startGame(TimeControl control);
    int refusalOf(Request kind, const Seat& asker) const;
    void settleUndo(const Seat& asker, bool agreed);
    void sendResult(Request kind, bool agreed, UserId asker) const;
    void endByRequest(Request kind, UserId asker, Outcome outcome);
    void endByLoss(const Seat& loser, EndType endType);
    void endGame(Outcome outcome);
    void stopGame();
    void announceEnd(Outcome outcome);
    void closeGame(Outcome outcome, const std::array<Profile, 2>& before, const StoredResult& result);

    bool isOverdue(const Seat& seat) const;
    void markAway(Seat& seat, Seconds limit);
    void sendSnapshot(Seat& seat);
    void tellOfCut(Seat& seat);
    void exchangePresence(Seat& returner) const;

    int m_id;
    GameType m_type;
    const TableContext& m_context;
    std::vector<Seat> m_seats;
    std::optional<TimeSetting> m_timeSetting;
    std::optional<Game> m_game;
    std::optional<UnstoredEnd> m_unstored;
};

}  // namespace xq::server
