/*
 * Lets five players act at random for 100,000 steps, on the logic without its network, and checks
 * what must hold whatever they do. A step draws a number below 40: 0 to 10 come, go, pass time or
 * send requests, and the other 29 play a legal move or, without a game, ask for one. RecordingLink
 * checks the layout of each packet sent to them, and wins and losses are compared after everyone
 * has gone.
 */
#include <deque>
#include <random>

#include "rules/notation.h"
#include "server/player.h"

namespace xq::server {
namespace {

/// Players who send well-formed and damaged requests in any order, and come and go as they like.
class RandomPlay : public testing::Test {
protected:
    int below(int limit) { return static_cast<int>(random() % limit); }

    void moveLegally(Player& player) {
        const Table* table = logic.lobby.runningTableOf(player.id);
        if (!table) return player.request({CLIENT_MSG_START});
        const Referee& referee = table->game()->referee;
        const MoveList moves = Postion(toFen(referee.board(), referee.toMove() == SIDE_RED)).generateMoves();
        player.move(toIccs(moves.begin()[below(moves.size())]));
    }

    void sendAnything(Player& player) {
        wire::PacketWriter packet(CLIENT_MSG_LOGIN + below(28), below(5));
        packet.writeInt(player.id);
        // About half of the fields are 0 to 2, and the others take any 16-bit value.
        for (int field = below(8); field > 0; --field) packet.writeShort(below(2) ? below(3) : below(65536));
        player.say(packet);
    }

    void act(Player& player) {
        switch (below(40)) {
            case 0: return player.enter(static_cast<GameType>(below(4)));
            case 1: return player.vanish();
            case 2: return logic.pass(Seconds(below(25)));
            case 3: return sendAnything(player);
            case 4: return player.request({SET_TIME_INFO, 2}, {600, 60, 30});
            case 5: return player.request({SET_TIME_INFO, 4}, {below(2)});
            case 6: return player.request({CLIENT_MSG_UNDOMOVE, 1 + below(2)}, {1});
            case 7: return player.request({CLIENT_MSG_DRAW1 + below(2)}, {1 + below(2)});
            case 8: return player.say({CLIENT_MSG_HOMEPRESS}, {1, below(3)});
            case 9:
            case 10: return player.comeBack();
            default: return moveLegally(player);
        }
    }

    // The seed is constant and the output of mt19937 is laid down by the standard, so a failure
    // comes again on the next run.
    std::mt19937 random{1};
    Logic logic;
};

TEST_F(RandomPlay, KeepsThePacketsWellFormedAndTheBooksBalanced) {
    // A deque leaves its elements in place as it grows, and the players must not move, because the
    // server sends to them by their links.
    std::deque<Player> players;
    for (const char* name : {"a", "b", "c", "d", "e"}) players.emplace_back(logic, name);

    for (int step = 0; step < 100'000; ++step) {
        Player& player = players[below(players.size())];
        try {
            act(player);
        } catch (const ProtocolViolation&) {
            player.vanish();
        }
        player.take();
    }
    for (Player& player : players) player.vanish();
    // Games left by vanishing are decided once AWAY_LIMIT is over, so nobody may still have a
    // table.
    logic.pass(AWAY_LIMIT);

    int wins = 0;
    int losses = 0;
    for (const Player& player : players) {
        EXPECT_EQ(logic.lobby.tableOf(player.id), nullptr);
        wins += logic.accounts.profile(player.id).wins;
        losses += logic.accounts.profile(player.id).losses;
    }
    // Without this, 0 wins and 0 losses would pass as balanced.
    EXPECT_GT(wins, 100);
    EXPECT_EQ(wins, losses);
}

}  // namespace
}  // namespace xq::server
