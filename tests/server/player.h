#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/accounts.h"
#include "server/api.h"
#include "server/hall_service.h"
#include "server/lobby.h"
#include "server/room_service.h"
#include "server/site.h"
#include "server_support/requests.h"

namespace xq::server {

/// Packets as text: the command, "/" and the sub-command if there is one, and the fields. Empty strings
/// are left out, and a board is shown by its first and last point and its number of pieces.
using Lines = std::vector<std::string>;

/// A connection that writes down what it is sent, and fails the test on a packet of the wrong layout.
class RecordingLink : public Link {
public:
    const Peer& peer() const override { return from; }
    void send(const wire::PacketWriter& packet) override;
    void close() override { closed = true; }

    /// What came since the last call.
    Lines take();

    /// The same without the fields: "257 259 279/1".
    std::string takeCommands();

    Peer from{"10.0.0.7", "10.0.0.1"};
    bool closed = false;

private:
    Lines m_lines;
};

/// The server without its network, on a clock that the test moves.
struct Logic {
    explicit Logic(const std::string& database = ":memory:") : accounts(database) {}

    void pass(Duration time);

    Instant now;
    const Clock clock = [this] { return now; };
    Accounts accounts;
    Site site;
    Lobby lobby{accounts, site, clock};
    HallService hall{accounts, lobby, site, clock};
    RoomService room{accounts, lobby};
};

/// Someone who has logged in over HTTP. The first player of a test has id 1.
class Player : public RecordingLink {
public:
    Player(Logic& logic, const std::string& name);

    void say(const wire::PacketWriter& packet);
    void say(const wire::Header& header, std::initializer_list<int> values);

    /// A request that begins with the player, the table and the seat.
    void request(const wire::Header& header, std::initializer_list<int> more = {});

    /// Logs in to the room and sits down.
    void enter(GameType type);
    void enterReady(GameType type);
    void vanish();
    void comeBack();

    /// Moves whatever stands on the source.
    void move(std::string_view iccs);

    const UserId id;

private:
    Logic& m_logic;
};

/// Ann and Bob, before they sit down.
class TwoPlayers : public testing::Test {
protected:
    /// Ann plays red.
    void start(GameType type = GAME_TYPE_TWENTY);
    void play(std::initializer_list<std::string_view> moves);
    void forget();

    Logic logic;
    Player ann{logic, "Ann"};
    Player bob{logic, "Bob"};
};

}  // namespace xq::server
