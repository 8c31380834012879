/*
 * Plays one player over real connections: a short HTTP exchange for each API call, and a hall and
 * a room connection that sitDown opens and keeps. The constructor logs in, and the login it stores
 * signs later calls and names the player in packets. The board follows the moves that the server
 * reports, so awaitStart has to come before the first move of each game.
 */
#include "server_support/bot.h"

#include <stdexcept>

#include <fmt/core.h>

#include "rules/notation.h"

namespace xq::server {

std::string exchangeHttp(int port, std::string_view request, const std::string& from) {
    Connection connection(port, from);
    connection.send(request);
    return connection.readToEnd();
}

Bot::Bot(const Ports& ports, std::string_view name, std::string from)
    : m_ports(ports), m_from(std::move(from)) {
    m_account = call(requests::LOG_IN, requests::guest(name, name))["data"]["aUser"];
    m_login = {m_account["mid"].toInt().value(), m_account["mtkey"].toString().value()};
}

json::json_node Bot::call(const requests::ApiCall& call, json::json_node param) {
    const std::string body = "api=" + requests::signedText(call, m_login, std::move(param));
    const std::string response = exchangeHttp(
        m_ports.http,
        fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", call.target, body.size(), body),
        m_from);
    // The text starts at the blank line itself, which is mere white space to JSON. Without a blank
    // line, find gives npos and substr throws.
    return json::decode_node(response.substr(response.find("\r\n\r\n")));
}

void Bot::sitDown(GameType type) {
    m_hall.emplace(m_ports.hall, m_from).send(requests::hallLogin(id()));
    m_hall->send(requests::shorts({HALL_MSG_GAMEINFO, SUBCMD_MONEY}, id(), {1, type, 0}));
    m_hall->waitFor(HALL_MSG_GAMEINFO);

    m_room.emplace(m_ports.room, m_from).send(requests::roomLogin(id()));
    m_room->send(requests::shorts({CLIENT_MSG_COMEIN}, id(), {0}));
    request({CLIENT_MSG_START});
    m_room->waitFor(CLIENT_MSG_START);
}

void Bot::request(const wire::Header& header, std::initializer_list<int> more) {
    wire::PacketWriter packet = requests::shorts(header, id(), {0, 0});
    for (const int value : more) packet.writeShort(value);
    room().send(packet);
}

void Bot::awaitStart() {
    room().waitFor(SERVER_MSG_GAME_START);
    // Moves change the board, so a second game needs the opening position again.
    m_board = red_down_game90;
}

void Bot::move(std::string_view iccs) {
    // The move is tried on a copy, because awaitMove plays it on the real board once the server
    // confirms it. A refused move thus leaves the board as it was.
    ChessMap90 trial = m_board;
    room().send(requests::move(id(), requests::play(trial, iccs)));
    awaitMove();
}

ChessMoveData Bot::awaitMove() {
    const wire::Packet packet = room().waitFor(CLIENT_MSG_MOVE);
    wire::PacketReader fields(packet.body);
    const int code = fields.readShort().value();
    if (code < 0) throw std::runtime_error(fmt::format("The move was refused with {}", code));
    // The string before the move is read only to get past it.
    fields.readString();
    // Braces evaluate their parts from left to right, so the reads take piece, origin and target
    // in packet order.
    const ChessMoveData made{static_cast<PieceId>(fields.readShort().value()),
                             ServerSquare{fields.readShort().value()},
                             ServerSquare{fields.readShort().value()}};
    requests::play(m_board, toIccs(data2mv(made).value()));
    return made;
}

}  // namespace xq::server
