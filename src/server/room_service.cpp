#include "server/room_service.h"

#include "server/accounts.h"
#include "server/lobby.h"
#include "server/room_messages.h"
#include "server/subcommands.h"
#include "wire/commands.h"

namespace xq::server {
namespace {

constexpr int BACK_IN_GAME = 1;
constexpr int NO_TABLE = -1;
constexpr int GAME_IS_OVER = -2;
constexpr int UNKNOWN_PLAYER = -8;

constexpr int YES = 1;
constexpr int IN_BACKGROUND = 2;

using Action = std::function<void(Table&, Seat&)>;

/// `operation` of a table, for a seat, with the remaining arguments already read.
template <class Operation, class... Arguments>
Action action(Operation operation, const Arguments&... arguments) {
    return [=](Table& table, Seat& seat) { (table.*operation)(seat, arguments...); };
}

/// The table and the seat that a request names. The player's id decides instead: a request may cross the
/// news that its sender has been moved to another table.
Fields& skipSeat(Fields& fields) {
    fields.readShort();
    fields.readShort();
    return fields;
}

Action askAction(Request kind, Fields& fields) {
    skipSeat(fields);
    return action(&Table::ask, kind);
}

Action replyAction(Request kind, Fields& fields) {
    return action(&Table::reply, kind, skipSeat(fields).readShort() == YES);
}

Action moveAction(Fields& fields) {
    return action(&Table::move,
                  ChessMoveData{static_cast<PieceId>(fields.readShort()), ServerSquare{fields.readShort()},
                                ServerSquare{fields.readShort()}});
}

Action chatAction(Fields& fields) {
    const int type = fields.readShort();
    return action(&Table::chat, type, fields.readString());
}

Action timeAction(int subCommand, Fields& fields) {
    skipSeat(fields);
    if (subCommand == TIME_REPLY) return action(&Table::answerTime, fields.readShort() == YES);
    if (subCommand != TIME_PROPOSE) return {};
    return action(&Table::proposeTime,
                  TimeControl{fields.readShort(), fields.readShort(), fields.readShort()});
}

/// Empty for a command that no table knows.
Action parseAction(const wire::Header& header, Fields& fields) {
    switch (header.command) {
        case CLIENT_MSG_START: skipSeat(fields); return action(&Table::getReady);
        case CLIENT_MSG_LEAVE: skipSeat(fields); return action(&Table::leave);
        case CLIENT_MSG_MOVE: return moveAction(fields);
        case CLIENT_MSG_CHAT:
            if (header.subCommand == CHAT_SEND) return chatAction(fields);
            return {};
        case CLIENT_MSG_DRAW1: return askAction(Request::Draw, fields);
        case CLIENT_MSG_DRAW2: return replyAction(Request::Draw, fields);
        case CLIENT_MSG_SURRENDER1: return askAction(Request::Surrender, fields);
        case CLIENT_MSG_SURRENDER2: return replyAction(Request::Surrender, fields);
        case CLIENT_MSG_UNDOMOVE:
            if (header.subCommand == UNDO_ASK) return askAction(Request::Undo, fields);
            if (header.subCommand == UNDO_REPLY) return replyAction(Request::Undo, fields);
            return {};
        case SET_TIME_INFO: return timeAction(header.subCommand, fields);
        case CLIENT_MSG_HOMEPRESS:
            fields.readShort();  // the table
            return action(&Table::setInBackground, fields.readShort() == IN_BACKGROUND);
        default: return {};
    }
}

/// The code for a request from a player who sits nowhere, where its answer has room for one.
std::optional<int> codeWithoutSeat(const wire::Header& header) {
    switch (header.command) {
        case CLIENT_MSG_MOVE: return toInt(Verdict::NoTable);
        case CLIENT_MSG_LEAVE: return UNKNOWN_PLAYER;
        case CLIENT_MSG_UNDOMOVE:
            return header.subCommand == UNDO_ASK ? std::optional(NO_TABLE) : std::nullopt;
        case CLIENT_MSG_DRAW2:
        case CLIENT_MSG_SURRENDER2:
        case SET_TIME_INFO: return std::nullopt;
        default: return NO_TABLE;
    }
}

}  // namespace

void RoomService::onPacket(Link& link, const wire::Packet& packet) {
    if (m_dismissed.contains(&link)) return;
    Fields fields(packet);
    const int command = packet.header.command;
    if (command == CLIENT_MSG_LOGIN) return logIn(link, fields);
    if (command == CLIENT_MSG_RELOGIN) return logInAgain(link, fields);

    const UserId id = fields.readInt();
    if (m_logins.idOf(link) != id) throw ProtocolViolation("it speaks for an id that is not its own");
    switch (command) {
        case CLIENT_MSG_HEART: return link.send(answer(command, 0));
        case CLIENT_MSG_COMEIN: return comeIn(link, id);
        case CLIENT_MSG_GIVEUP: return giveUp(link, id);
        case CLIENT_MSG_SYNCHRODATA:
            // The game ignores a failed snapshot, but on this answer it tells the player and leaves.
            if (!synchronise(link, id)) link.send(messages::relogin(GAME_IS_OVER, id, 0));
            return;
        default: return passToTable(link, id, packet.header, fields);
    }
}

void RoomService::onClosed(Link& link) {
    m_dismissed.erase(&link);
    if (const std::optional<UserId> id = m_logins.release(link)) disconnect(*id);
}

void RoomService::cutOff(UserId id) {
    if (const auto found = m_logins.links().find(id); found != m_logins.links().end()) found->second->close();
}

/// The connection is left open and unheard. If it were closed its game would come straight back, and two
/// games on one account would take the seat from each other every second.
void RoomService::dismiss(Link& older, UserId id) {
    m_dismissed.insert(&older);
    older.send(messages::notice(messages::Notice::LoggedInElsewhere));
    // The game shows nothing for the notice, but on this answer it tells the player and leaves.
    older.send(messages::relogin(UNKNOWN_PLAYER, id, 0));
}

void RoomService::disconnect(UserId id) {
    m_lobby.withSeat(id, action(&Table::disconnect));
}

/// The new connection gets the player's seat only when it asks for the table's state: until then it could
/// make nothing of the table's packets.
bool RoomService::admit(Link& link, UserId id) {
    if (m_lobby.isClosed() || !m_accounts.loggedInFrom(id, link.peer().address)) return false;
    if (Link* older = m_logins.claim(link, id)) dismiss(*older, id);
    disconnect(id);
    return true;
}

void RoomService::logIn(Link& link, Fields& fields) {
    fields.skipName();
    const UserId id = fields.readInt();
    if (!admit(link, id)) return link.send(messages::login(UNKNOWN_PLAYER, {id}, STATUS_PLAYER_LOGOUT));

    const Profile player = m_accounts.profile(id);
    if (m_lobby.runningTableOf(id))
        return link.send(messages::login(BACK_IN_GAME, player, STATUS_PLAYER_ACTIVE));
    m_lobby.withSeat(id, action(&Table::leave));
    link.send(messages::login(0, player, STATUS_PLAYER_LOGIN));
}

void RoomService::logInAgain(Link& link, Fields& fields) {
    const UserId id = fields.readInt();
    const int named = fields.readShort();
    if (!admit(link, id)) return link.send(messages::relogin(UNKNOWN_PLAYER, id, named));
    const Table* table = m_lobby.tableOf(id);
    link.send(table ? messages::relogin(0, id, table->id()) : messages::relogin(GAME_IS_OVER, id, named));
}

void RoomService::comeIn(Link& link, UserId id) {
    if (!synchronise(link, id) && !m_lobby.seat(id, link)) link.send(answer(CLIENT_MSG_COMEIN, NO_TABLE));
}

bool RoomService::synchronise(Link& link, UserId id) {
    return m_lobby.withSeat(id, action(&Table::synchronise, std::ref(link)));
}

void RoomService::giveUp(Link& link, UserId id) {
    // With no seat the game has just ended by itself, which is all that the player asks for.
    m_lobby.withSeat(id, action(&Table::leave));
    link.send(answer(CLIENT_MSG_GIVEUP, 0));
}

void RoomService::passToTable(Link& link, UserId id, const wire::Header& header, Fields& fields) {
    const Action request = parseAction(header, fields);
    if (!request) throw ProtocolViolation("it sent an unknown command");
    const bool isSeated = m_lobby.withSeat(id, [&](Table& table, Seat& seat) {
        // A player who has not caught up yet acts on an old picture of the table, and may only leave it.
        if (seat.link || header.command == CLIENT_MSG_LEAVE) request(table, seat);
    });
    const std::optional<int> code = isSeated ? std::nullopt : codeWithoutSeat(header);
    if (code) link.send(answer(header.command, *code, header.subCommand));
}

}  // namespace xq::server
