#pragma once

#include <optional>

#include "online/process_factory.h"
#include "ui/progress_dialog.h"
#include "wire/commands.h"

namespace xq {

/// Logs in, under the progress dialog. `ONLINE_HALL_RELOGIN_EVENT` follows if a game is unfinished.
class HallLoginProc final : public HallProcess {
public:
    static constexpr int COMMAND = HALL_MSG_LOGIN;

    HallLoginProc() : HallProcess("HallLoginProc") {}

    void doRequest();
    void doResponse(IncomingPacket& packet) override;
    /// Takes down the login's progress dialog, if it still shows, and nobody else's.
    void stopWaiting();

private:
    ProgressDialog::Ticket m_wait = ProgressDialog::Ticket::None;
};

/// Asks for a table of the player's game type, or with no type for the player's unfinished game. The
/// answer is stored in `UserInfo`, and `ONLINE_MATCH_EVENT` follows with its code, an `int`.
class HallGameInfoProc final : public HallProcess {
public:
    static constexpr int COMMAND = HALL_MSG_GAMEINFO;

    HallGameInfoProc() : HallProcess("HallGameInfoProc") {}

    void doRequest();
    void doResponse(IncomingPacket& packet) override;
};

/// As `HallGameInfoProc`, for a table of any type.
class HallQuickStartProc final : public HallProcess {
public:
    static constexpr int COMMAND = HALL_MSG_QUICKSTART;

    HallQuickStartProc() : HallProcess("HallQuickStartProc") {}

    void doRequest();
    void doResponse(IncomingPacket& packet) override;
};

/// Withdraws either request. An answer to it that is already under way is ignored.
class HallCancelMatchProc final : public HallProcess {
public:
    static constexpr int COMMAND = HALL_MSG_CANCELMATCH;

    HallCancelMatchProc() : HallProcess("HallCancelMatchProc") {}

    void doRequest();
    void doResponse(IncomingPacket& /*packet*/) override {}
};

/// The players in each type of room, as far as the hall has told.
struct PlayerCounts {
    std::optional<int> freeNum;
    std::optional<int> tenNum;
    std::optional<int> twentyNum;

    bool operator==(const PlayerCounts&) const = default;
};

/// Asks for the player counts. `ONLINE_PLAYER_NUM_QUERY_EVENT` follows with the `PlayerCounts`.
class HallNumQuery final : public HallProcess {
public:
    static constexpr int COMMAND = HALL_MSG_GAMEPLAY;

    HallNumQuery() : HallProcess("HallNumQuery") {}

    void doRequest();
    void doResponse(IncomingPacket& packet) override;

private:
    PlayerCounts m_counts;
};

}  // namespace xq
