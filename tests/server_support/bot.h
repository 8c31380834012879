#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/options.h"
#include "server_support/connection.h"
#include "server_support/requests.h"

namespace xq::server {

/// A player without a screen, on real connections to a server on loopback. It does only what it is told,
/// and each call waits for the server alone unless it says otherwise.
class Bot {
public:
    /// Logs in over HTTP. The name is the device's too, so the same name finds the same account. `from`
    /// is the computer's address, any of 127.0.0.0/8.
    Bot(const Ports& ports, std::string_view name, std::string from = "127.0.0.1");

    UserId id() const { return m_login.id; }

    /// The "aUser" of the login's answer.
    const json::json_node& account() const { return m_account; }

    json::json_node call(const requests::ApiCall& call, json::json_node param = {});

    /// Asks the hall for a room, sits down and gets ready. The first to sit at a table plays red first.
    void sitDown(GameType type = GAME_TYPE_TEN);

    /// Sends a request that begins with the player, the table and the seat.
    void request(const wire::Header& header, std::initializer_list<int> more = {});

    /// Waits for the game to start.
    void awaitStart();

    /// Sends a move such as "h2e2", and waits until it is accepted. Throws if it is not.
    void move(std::string_view iccs);

    /// Waits for the opponent's move.
    ChessMoveData awaitMove();

    Connection& room() { return m_room.value(); }

    /// Cuts the room connection without a word.
    void vanish() { m_room.reset(); }

private:
    Ports m_ports;
    std::string m_from;
    Login m_login;
    json::json_node m_account;
    std::optional<Connection> m_hall;
    std::optional<Connection> m_room;
    ChessMap90 m_board = red_down_game90;
};

/// Sends a raw request and returns the whole response.
std::string exchangeHttp(int port, std::string_view request, const std::string& from = "127.0.0.1");

/// Red and black make these moves in turn.
template <class Moves>
void playInTurn(Bot& red, Bot& black, const Moves& moves) {
    Bot* mover = &red;
    Bot* other = &black;
    for (const std::string_view iccs : moves) {
        mover->move(iccs);
        other->awaitMove();
        std::swap(mover, other);
    }
}

}  // namespace xq::server
