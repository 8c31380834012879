/*
 * Drives the server's logic in one process, without sockets, and turns what it sends into lines of
 * text. A player's packet is encoded, decoded again and handed to the room service; the answers
 * reach RecordingLink::send, which reads the body by a layout string and appends a line that stays
 * until take() empties the list. Logic::pass moves the shared clock and then lets lobby and hall
 * act on it. TwoPlayers::play relies on emptied lists, so start() and each accepted move end with
 * forget().
 */
#include "server/player.h"

#include <map>

#include <fmt/format.h>

namespace xq::server {
namespace {

/// b, h, i and s are a byte, a short, an int and a string; B is a board.
std::string layoutOf(const wire::Packet& packet) {
    const std::string profile = "ihshihhshiii";
    const std::string extra = "shsshiiiih";
    const int command = packet.header.command;
    const int code = wire::PacketReader(packet.body).readShort().value_or(0);
    // The hall's keep-alive is a bare 257, so an empty body is handled before command 257 is given
    // the fields of the room.
    if (packet.body.empty()) return "";
    // A refusal can be just a code and an empty string, as in "259 -4". A longer one, such as the
    // hall's "7 -8", has more fields and goes on to the table.
    if (code < 0 && packet.body.size() == 4) return "hs";
    if (command == 257) return "hshhihhh" + (code == 0 ? "hii" : profile + extra);
    static const std::map<std::pair<int, int>, std::string> LAYOUTS{
        {{1, 0}, "hsibh"},
        {{3, 0}, "hshshhhi"},
        {{5, 0}, "hshhihihi"},
        {{7, 0}, "hshshhhih"},
        {{8, 0}, "hs"},
        {{256, 0}, "hssiihh"},
        {{258, 0}, "hsihhhihi"},
        {{259, 0}, "hshhihih"},
        {{260, 0}, "hsihihhhhhhii"},
        {{261, 0}, "hhihihhhhhhhhsshiiiiiiii"},
        {{262, 0}, "hshhhhih"},
        {{264, 1}, "hs"},
        {{264, 2}, "ishs"},
        {{265, 0}, "hs"},
        {{272, 0}, "hs"},
        {{273, 0}, "ihh"},
        {{274, 0}, "hshhhihihi"},
        {{275, 0}, "hs"},
        {{276, 0}, "ihh"},
        {{277, 0}, "hshhhihihi"},
        {{278, 1}, "hs"},
        {{278, 2}, "ihh"},
        {{278, 3}, "hshhhihhhhhhhh"},
        {{279, 1}, "i"},
        {{279, 3}, "hhh"},
        {{280, 0}, "hs"},
        {{281, 0}, "hshhhhhihhhhhh" + profile + "hhhBhhh" + extra},
        {{282, 0}, "hsih"},
        {{283, 0}, "hshhi"},
        {{514, 0}, "hs"},
    };
    // at() throws for a command and sub-command without a layout, so an unexpected packet ends the
    // test.
    return LAYOUTS.at({command, packet.header.subCommand});
}

std::string readField(wire::PacketReader& reader, char type) {
    switch (type) {
        case 'b': return std::to_string(reader.readByte().value());
        case 'h': return std::to_string(reader.readShort().value());
        case 'i': return std::to_string(reader.readInt().value());
        case 's': return reader.readString().value();
    }
    // 'B' falls past the switch: one byte for each point, with 0 for an empty one, so taking off
    // the zeros leaves the number of pieces.
    std::array<int, POINT_COUNT> board;
    for (int& piece : board) piece = reader.readByte().value();
    return fmt::format("[{}..{} x{}]", board.front(), board.back(),
                       POINT_COUNT - std::ranges::count(board, 0));
}

}  // namespace

void RecordingLink::send(const wire::PacketWriter& written) {
    const wire::Packet packet = wire::decode(written.bytes()).packet;
    std::string line = std::to_string(packet.header.command);
    if (packet.header.subCommand != 0) line += '/' + std::to_string(packet.header.subCommand);
    wire::PacketReader reader(packet.body);
    for (const char type : layoutOf(packet)) {
        if (const std::string field = readField(reader, type); !field.empty()) line += ' ' + field;
    }
    // Too few bytes already threw in readField; this catches the opposite, bytes that the layout
    // leaves over.
    EXPECT_TRUE(reader.atEnd()) << line;
    m_lines.push_back(line);
}

Lines RecordingLink::take() {
    return std::exchange(m_lines, {});
}

std::string RecordingLink::takeCommands() {
    Lines lines = take();
    for (std::string& line : lines) line = line.substr(0, line.find(' '));
    return fmt::format("{}", fmt::join(lines, " "));
}

void Logic::pass(Duration time) {
    now += time;
    lobby.tick();
    hall.tick();
}

Player::Player(Logic& logic, const std::string& name)
    : id(logic.accounts.logIn(name, name, from.address).id), m_logic(logic) {}

void Player::say(const wire::PacketWriter& packet) {
    m_logic.room.onPacket(*this, wire::decode(packet.bytes()).packet);
}

void Player::say(const wire::Header& header, std::initializer_list<int> values) {
    say(requests::shorts(header, id, values));
}

void Player::request(const wire::Header& header, std::initializer_list<int> more) {
    // Table and seat go out as 1 and 1 wherever the player really sits, even for Bob opposite Ann.
    wire::PacketWriter packet = requests::shorts(header, id, {1, 1});
    for (const int value : more) packet.writeShort(value);
    say(packet);
}

void Player::enter(GameType type) {
    m_logic.lobby.chooseRoom(id, type);
    say(requests::roomLogin(id));
    say({CLIENT_MSG_COMEIN}, {0});
}

void Player::enterReady(GameType type) {
    enter(type);
    request({CLIENT_MSG_START});
}

void Player::vanish() {
    m_logic.room.onClosed(*this);
}

void Player::comeBack() {
    say({CLIENT_MSG_RELOGIN}, {1});
    say({CLIENT_MSG_SYNCHRODATA}, {1});
}

void Player::move(std::string_view iccs) {
    const Table* table = m_logic.lobby.runningTableOf(id);
    // Without a running game the move is made from the starting board, so that it can still be
    // sent. The board is a copy, which leaves the referee's own alone.
    ChessMap90 board = table ? table->game()->referee.board() : red_down_game90;
    say(requests::move(id, requests::play(board, iccs)));
}

void TwoPlayers::start(GameType type) {
    ann.enterReady(type);
    bob.enterReady(type);
    forget();
}

void TwoPlayers::play(std::initializer_list<std::string_view> moves) {
    for (const std::string_view iccs : moves) {
        const Table& table = *logic.lobby.runningTableOf(ann.id);
        Player& mover = table.seatOf(table.game()->referee.toMove())->id() == ann.id ? ann : bob;
        mover.move(iccs);
        // at(0) is the answer to this move because the lists were emptied before it. ASSERT leaves
        // play() but not the test that called it.
        ASSERT_FALSE(mover.take().at(0).starts_with("262 -")) << iccs;
        forget();
    }
}

void TwoPlayers::forget() {
    ann.take();
    bob.take();
}

}  // namespace xq::server
