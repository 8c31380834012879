/*
 * Plays short scripted sessions against the server's logic and keeps what one player hears. What a
 * player says goes straight into a service, and the packets sent back collect in that player's
 * list. Every session has a server of its own, so none depends on another. The last two functions
 * turn a step into a packet and packets into a script, with the same byte layout.
 */
#include "support/recording.h"

#include "server_support/requests.h"
#include "support/server_logic.h"

namespace xq::fuzz {
namespace {

using namespace server;

struct Player final : Link {
    Player(ServerLogic& logic, PacketService& to, const std::string& name)
        : from(logic.peer), service(to), id(logic.accounts.logIn(name, name, from.address).id) {}

    const Peer& peer() const override { return from; }
    void send(const wire::PacketWriter& packet) override {
        heard.push_back(wire::decode(packet.bytes()).packet);
    }
    void close() override {}

    void say(const wire::PacketWriter& packet) {
        // Encoded and decoded again, so the service gets a packet as it would come off the wire.
        service.onPacket(*this, wire::decode(packet.bytes()).packet);
    }

    /// Unless told otherwise: a table, a seat, and yes.
    void ask(const wire::Header& header, std::initializer_list<int> values = {1, 1, 1}) {
        say(requests::shorts(header, id, values));
    }

    // Declared before id, whose initialiser reads the address through it.
    const Peer& from;
    PacketService& service;
    const UserId id;
    Recording::Packets heard;
};

struct Match : ServerLogic {
    explicit Match(GameType type) {
        // Ann is ready before Bob enters, so her list can also hold what the server tells her
        // about him.
        for (Player* player : {&ann, &bob}) {
            lobby.chooseRoom(player->id, type);
            player->say(requests::roomLogin(player->id));
            player->ask({CLIENT_MSG_COMEIN});
            player->ask({CLIENT_MSG_START});
        }
    }

    void play(Player& mover, std::string_view iccs) {
        // The mover must be at a table with a game, as neither pointer is tested.
        ChessMap90 board = lobby.tableOf(mover.id)->game()->referee.board();
        mover.say(requests::move(mover.id, requests::play(board, iccs)));
    }

    // Ann is declared first and so logs in first, which matters for who is player 1.
    Player ann{*this, room, "Ann"};
    Player bob{*this, room, "Bob"};
};

Recording::Packets recordHall() {
    ServerLogic logic;
    Player ann(logic, logic.hall, "Ann");
    ann.say(requests::hallLogin(ann.id));
    for (const int command :
         {HALL_MSG_GAMEPLAY, HALL_MSG_QUICKSTART, HALL_MSG_GAMEINFO, HALL_MSG_CANCELMATCH}) {
        ann.ask({command});
    }
    // The server reads its time from now, so this lets a whole keep-alive period pass without
    // waiting.
    logic.now += KEEP_ALIVE_PERIOD;
    logic.hall.tick();
    return ann.heard;
}

Recording::Packets recordGivingUp() {
    Match match(GAME_TYPE_TEN);
    // Drops the packets of logging in and sitting down, so the list starts with the answer to the
    // new login.
    match.ann.heard.clear();
    match.ann.ask({CLIENT_MSG_RELOGIN});
    match.ann.ask({CLIENT_MSG_GIVEUP});
    return match.ann.heard;
}

Recording::Packets recordDraw() {
    Match match(GAME_TYPE_FREE);
    Player& ann = match.ann;
    Player& bob = match.bob;
    ann.ask({SET_TIME_INFO, 2}, {1, 1, 600, 60, 30});
    bob.ask({SET_TIME_INFO, 4});
    match.play(ann, "h2e2");
    ann.ask({CLIENT_MSG_SYNCHRODATA});
    // The cannon on b7 jumps the one on b2 and takes the horse on b0, so the undo below has a
    // piece to bring back.
    match.play(bob, "b7b0");
    bob.ask({CLIENT_MSG_UNDOMOVE, 1});
    ann.ask({CLIENT_MSG_UNDOMOVE, 2});
    bob.ask({CLIENT_MSG_DRAW1});
    ann.ask({CLIENT_MSG_DRAW2});

    // The sides have been swapped.
    ann.ask({CLIENT_MSG_START});
    bob.ask({CLIENT_MSG_START});
    bob.ask({SET_TIME_INFO, 2}, {1, 1, 600, 60, 30});
    return ann.heard;
}

Recording::Packets recordSurrender() {
    Match match(GAME_TYPE_TEN);
    Player& ann = match.ann;
    Player& bob = match.bob;
    // The rook's own pawn on a3 is in the way, so this is a move that the rules forbid.
    match.play(ann, "a0a9");
    ann.ask({CLIENT_MSG_HEART});
    bob.say(requests::chat(bob.id, "你好"));
    bob.ask({CLIENT_MSG_HOMEPRESS}, {1, 2});
    match.room.onClosed(bob);
    bob.ask({CLIENT_MSG_RELOGIN});
    bob.ask({CLIENT_MSG_SYNCHRODATA});
    bob.ask({CLIENT_MSG_SURRENDER1});
    bob.ask({CLIENT_MSG_LEAVE});
    return ann.heard;
}

Recording::Packets recordReturn() {
    Match match(GAME_TYPE_TWENTY);
    match.ann.heard.clear();
    match.ann.say(requests::roomLogin(match.ann.id));
    match.ann.ask({CLIENT_MSG_SYNCHRODATA});
    return match.ann.heard;
}

}  // namespace

Recording recordServer() {
    return {recordHall(), recordGivingUp(), {recordDraw(), recordSurrender(), recordReturn()}};
}

wire::Packet packetOf(const Step& step) {
    // The high byte comes first: 0x12 and 0x34 make 0x1234. Missing bytes read as 0, so a short
    // step still gives a packet.
    return {{step.byte(0) << 8 | step.byte(1), step.byte(2)}, std::string(step.from(3))};
}

std::string scriptOf(int kind, const Recording::Packets& packets) {
    std::string script;
    for (const auto& [header, body] : packets) {
        // Each value is cut to its low byte, so 0x1234 is written as 0x12, 0x34. With three bytes
        // of header, a body may have at most 252 bytes, or step ends the program.
        script += step(kind, bytes({header.command >> 8, header.command, header.subCommand}) + body);
    }
    return script;
}

}  // namespace xq::fuzz
