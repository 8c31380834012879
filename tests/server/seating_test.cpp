/*
 * Checks who is seated opposite whom and when a game starts, and how chat, time setting and the
 * hall behave, by the lines that the players are sent. Requests go through Player, time passes in
 * jumps through logic.pass(), and take() returns what came since the previous look, so comparing
 * it whole also shows that nothing else was sent. Ids follow the order of the first login: Ann is
 * 1, Bob is 2, and a third player such as Cat is 3. Several waits are tried a second before their
 * limit and again when it is reached.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "server/player.h"

namespace xq::server {
namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::StartsWith;

using Seating = TwoPlayers;

TEST_F(Seating, TwoPlayersSitDownAndStart) {
    logic.accounts.changeProfile(bob.id, "Bob", SEX_MAN);
    // The winner is named first: from 1000 each, Bob rises to 1010 and Ann falls to 990, which the
    // lines below show.
    logic.accounts.recordOnce({bob.id, ann.id}, "earlier");

    ann.enterReady(GAME_TYPE_TEN);
    EXPECT_EQ(ann.take(), (Lines{"256 0 Ann 1 990 1 1", "257 0 1 1 1 1 2 1 2 1 2", "259 0 1 1 1 3 0 0"}));
    bob.enter(GAME_TYPE_TEN);
    EXPECT_EQ(ann.take(), Lines{"257 1 1 5 1 1 3 1 2 2 Bob 2 1010 1 2 1 1 0 0 棋童 3 2 2 1 2 2 1 0"});
    EXPECT_EQ(bob.take().back(), "257 1 1 5 2 2 2 2 1 1 Ann 3 990 1 1 0 0 1 0 棋童 3 1 2 2 1 1 2 0");

    bob.request({CLIENT_MSG_START});
    const Lines start{"259 0 1 5 1 3 2 3", "260 0 1 4 2 4 1 2 600 90 30 1 2"};
    EXPECT_EQ(ann.take(), start);
    EXPECT_EQ(bob.take(), start);
    // During a game START is an error, answered with -4 and nothing more.
    bob.request({CLIENT_MSG_START});
    EXPECT_EQ(bob.take(), Lines{"259 -4"});
}

TEST_F(Seating, PlayingAgainTakesBothAndSwapsTheSides) {
    start();
    ann.request({CLIENT_MSG_SURRENDER1});
    forget();
    ann.request({CLIENT_MSG_START});
    EXPECT_EQ(bob.take(), Lines{"259 0 1 5 2 5 1 3"});
    bob.request({CLIENT_MSG_START});
    // The ids at the end read 2 1, where a first game has 1 2: Bob has taken over Ann's side.
    EXPECT_EQ(ann.take().back(), "260 0 2 4 1 4 1 2 1200 120 60 2 1");
}

TEST_F(Seating, ARepeatedReadyIsAnsweredToItsSenderAlone) {
    start();
    ann.request({CLIENT_MSG_SURRENDER1});
    forget();
    for (int press = 0; press < 20; ++press) ann.request({CLIENT_MSG_START});
    EXPECT_EQ(ann.take().size(), 20);
    EXPECT_EQ(bob.take(), Lines{"259 0 1 5 2 5 1 3"});
}

TEST_F(Seating, NobodyIsSeatedOppositeAPlayerWhoLooksAtAResult) {
    start();
    // Leaving a running game loses it, so Ann is shown with 1010 and Bob with 990.
    bob.request({CLIENT_MSG_LEAVE});
    EXPECT_THAT(ann.take(), ElementsAre(StartsWith("261 1 4 1 5 2 5 1 10 1010 1 -10 990 1 棋童 棋童 5"),
                                        "258 0 2 1 1 1 1 5 2"));

    Player cat(logic, "Cat");
    cat.enterReady(GAME_TYPE_TWENTY);
    // Cat is ready in the same room, but Ann has not asked for another game, so she hears nothing
    // before her own START.
    EXPECT_EQ(ann.takeCommands(), "");

    ann.request({CLIENT_MSG_START});
    EXPECT_THAT(ann.take(), ElementsAre(StartsWith("259 0 1"), StartsWith("257 1 2 5 1 2 3 2 3 1 Cat"),
                                        StartsWith("260")));
    EXPECT_EQ(logic.lobby.playersIn(GAME_TYPE_TWENTY), 2);
}

TEST_F(Seating, ASeatIsHeldForAWhileButOfferedToNobody) {
    ann.enterReady(GAME_TYPE_TEN);
    ann.vanish();
    bob.enterReady(GAME_TYPE_TEN);
    // Bob sees his own seat and his own readiness. A 260 here would mean that he was put opposite
    // Ann, who is cut off.
    EXPECT_EQ(bob.takeCommands(), "256 257 259");
    ann.take();
    logic.pass(SEAT_HOLD - 1s);
    ann.comeBack();
    EXPECT_EQ(ann.takeCommands(), "282 257 257 260");
}

TEST_F(Seating, APlayerWhoStaysCutOffBeforeTheStartLosesOnlyTheSeat) {
    ann.enterReady(GAME_TYPE_TEN);
    bob.enter(GAME_TYPE_TEN);
    ann.vanish();
    bob.request({CLIENT_MSG_START});
    forget();
    // Here the full SEAT_HOLD passes. Bob was ready, but no game had begun, so Ann's score stays
    // at 1000.
    logic.pass(SEAT_HOLD);
    EXPECT_EQ(bob.take(), Lines{"258 0 1 1 1 1 2 3 1"});
    EXPECT_EQ(logic.accounts.profile(ann.id).score, 1000);
}

TEST_F(Seating, ChatReachesTheOpponentUnlessItIsTooLongOrNoText) {
    start();
    // The s suffix on "nul\0" keeps the zero byte. As a plain literal the string would end before
    // it and be an ordinary word.
    const std::pair<std::string, bool> lines[] = {
        {"你好 👋", true},
        {"tab\tand 100%", true},
        {std::string(33, 'x'), false},
        {"\xff", false},
        {"\x1b]52;c;cm0gLXJmIH4=\x07", false},
        {"nul\0"s, false},
        {"two\nlines", false},
        {"back\r", false},
        {"del\x7f", false},
        {"\u009b2J", false},  // the one-character escape of the terminals
        {"👩‍👩‍👧 ok", true},
        {"gpj.\u202eexe", false},
        {"hid\u200bden", false},
    };
    for (const auto& [text, passes] : lines) {
        // A second between lines keeps the pace limit out of the way, so that a refusal is due to
        // the text.
        logic.pass(1s);
        ann.say(requests::chat(ann.id, text));
        EXPECT_EQ(ann.take(), Lines{passes ? "264/1 0" : "264/1 -1"}) << text;
        EXPECT_EQ(bob.take().size(), passes ? 1 : 0) << text;
    }

    // Only the type that the game sends is passed on.
    for (const int type : {0, 2, -12345}) {
        logic.pass(1s);
        ann.say(requests::shorts({CLIENT_MSG_CHAT, 1}, ann.id, {type}).writeString("hi"));
        EXPECT_EQ(ann.take(), Lines{"264/1 -1"}) << type;
    }
    EXPECT_EQ(bob.take(), Lines{});
}

TEST_F(Seating, ChatIsBoundedToWhatAPersonTypes) {
    start();
    for (int line = 0; line < 20; ++line) ann.say(requests::chat(ann.id, "spam"));
    const Lines answers = ann.take();
    // The burst may be 1 to 5 lines, and the checks count from what was measured: if 5 pass, 15
    // are refused and Bob gets 5.
    const auto passed = std::ranges::count(answers, "264/1 0");
    EXPECT_GE(passed, 1);
    EXPECT_LE(passed, 5);
    EXPECT_EQ(std::ranges::count(answers, "264/1 -1"), 20 - passed);
    EXPECT_EQ(bob.take().size(), passed);

    // The allowance comes back at a line a second, for each player alone.
    bob.say(requests::chat(bob.id, "hello"));
    EXPECT_EQ(bob.take(), Lines{"264/1 0"});
    EXPECT_EQ(ann.take(), Lines{"264/2 2 Bob 1 hello"});
    logic.pass(1s);
    ann.say(requests::chat(ann.id, "again"));
    ann.say(requests::chat(ann.id, "and again"));
    EXPECT_EQ(ann.take(), (Lines{"264/1 0", "264/1 -1"}));
    logic.pass(60s);
    // Sending as many as passed at first shows that a long pause brings back the whole burst.
    for (int line = 0; line < passed; ++line) ann.say(requests::chat(ann.id, "after a pause"));
    EXPECT_EQ(std::ranges::count(ann.take(), "264/1 0"), passed);
}

TEST_F(Seating, NeitherANewSeatNorANewConnectionRenewsTheChat) {
    const auto heardByAnn = [this] {
        return std::ranges::count_if(ann.take(),
                                     [](const std::string& line) { return line.starts_with("264/2"); });
    };
    ann.enterReady(GAME_TYPE_TEN);
    // The same name gives the same account, so bob and again are two connections of one player.
    Player again(logic, "Bob");
    for (Player* bobs : {&bob, &again, &bob, &again}) {
        bobs->enter(GAME_TYPE_TEN);
        for (int line = 0; line < 5; ++line) bobs->say(requests::chat(bob.id, "spam"));
        bobs->request({CLIENT_MSG_LEAVE});
    }
    EXPECT_EQ(heardByAnn(), 5);
    // The first visit, by bob, uses up all 5 lines, so both visits of again, with 5 lines each,
    // are refused: 10 in all.
    EXPECT_EQ(std::ranges::count(again.take(), "264/1 -1"), 10);

    logic.pass(1s);
    again.enter(GAME_TYPE_TEN);
    again.say(requests::chat(bob.id, "a second later"));
    again.say(requests::chat(bob.id, "too soon"));
    EXPECT_EQ(heardByAnn(), 1);
    logic.pass(10s);
    // After a pause the allowances are whole again and nothing is kept about them, so the records
    // do not grow with the number of people who once came.
    EXPECT_EQ(logic.lobby.pacesKept(), 0);
}

TEST_F(Seating, SittingDownIsPacedLikeAPerson) {
    ann.enterReady(GAME_TYPE_TEN);
    ann.take();
    for (int visit = 0; visit < 20; ++visit) {
        bob.enter(GAME_TYPE_TEN);
        bob.request({CLIENT_MSG_LEAVE});
    }
    // 5 of the 20 visits get a seat, which Ann hears as 257 and then 258; the other 15 are refused
    // with -1.
    EXPECT_EQ(ann.takeCommands(), "257 258 257 258 257 258 257 258 257 258");
    EXPECT_EQ(std::ranges::count(bob.take(), "257 -1"), 15);

    logic.pass(1s);
    bob.enterReady(GAME_TYPE_TEN);
    EXPECT_EQ(ann.takeCommands(), "257 259 260");
}

/// A player who reads 20 KB/s, and how much of what the server sends would wait for it.
class SlowReader : public Player {
public:
    using Player::Player;

    void send(const wire::PacketWriter& packet) override {
        Player::send(packet);
        waiting += packet.bytes().size();
        mostWaiting = std::max(mostWaiting, waiting);
    }

    void read(Duration time) {
        // A step of 10 ms reads 204 bytes: 20 * 1024 * 0.01 is 204.8, and the cast cuts off the
        // fraction.
        const auto bytes = static_cast<std::size_t>(20 * 1024 * std::chrono::duration<double>(time).count());
        // The unsigned count would wrap round below zero, so no more is taken off than is waiting.
        waiting -= std::min(waiting, bytes);
    }

    std::size_t waiting = 0;
    std::size_t mostWaiting = 0;
};

// Adds guests from chosen addresses to Ann and Bob. They are held by pointer, because the server
// sends to players by their links and a growing vector would move the players themselves.
class Crowd : public TwoPlayers {
protected:
    /// Guests of their own, who log in from `address`.
    void invite(int count, const std::string& address) {
        for (int made = 0; made < count; ++made) {
            // The number of guests so far is part of the name, so no two guests share an account.
            const std::string name = fmt::format("{}#{}", address, guests.size());
            Player& guest = *guests.emplace_back(std::make_unique<Player>(logic, name));
            guest.from.address = address;
            // The constructor has logged the account in from the default address, so it logs in
            // again from its own.
            logic.accounts.logIn(name, name, address);
        }
    }

    std::vector<std::unique_ptr<Player>> guests;
};

TEST_F(Crowd, SittingDownIsPacedByAddressAsWellAsByAccount) {
    invite(Lobby::SEATINGS_AT_ONCE_FROM_ADDRESS + 10, "10.0.1.1");
    for (const auto& guest : guests) guest->enter(GAME_TYPE_TEN);
    // SEATINGS_AT_ONCE_FROM_ADDRESS guests get a seat and 10 do not. Each account sits down for
    // the first time, so its own limit cannot be the reason.
    const auto refused = std::ranges::count_if(
        guests, [](const auto& guest) { return std::ranges::count(guest->take(), "257 -1") == 1; });
    EXPECT_EQ(refused, 10);

    // Another address is not held back, and the first has a seat a second.
    ann.enter(GAME_TYPE_TEN);
    EXPECT_EQ(ann.takeCommands(), "256 257");
    logic.pass(1s);
    guests[0]->enter(GAME_TYPE_TEN);
    // The one seat that a second brings has gone to the guest before.
    guests[1]->enter(GAME_TYPE_TEN);
    EXPECT_THAT(guests[0]->take(), ElementsAre(StartsWith("256 0"), StartsWith("257 0")));
    EXPECT_THAT(guests[1]->take(), ElementsAre(StartsWith("256 0"), "257 -1"));
}

TEST_F(Crowd, ManyAccountsBringAWaitingPlayerNoMoreThanOnePersonDoes) {
    SlowReader victim(logic, "Vic");
    victim.enterReady(GAME_TYPE_TEN);
    victim.take();
    for (int address = 0; address < 10; ++address) invite(25, fmt::format("10.0.2.{}", address));

    // In turn, as fast as they can, each sits down opposite, says five lines and leaves.
    constexpr Duration STEP = 10ms;
    constexpr Seconds SIEGE{30};
    // 30 s in steps of 10 ms are 3000 rounds of 3 visits, with 45,000 lines of chat tried. The 250
    // guests take turns, so each is back after about 0.83 s.
    std::size_t next = 0;
    Lines heard;
    for (Duration passed{}; passed < SIEGE; passed += STEP) {
        for (int visit = 0; visit < 3; ++visit) {
            Player& guest = *guests[next++ % guests.size()];
            guest.enter(GAME_TYPE_TEN);
            for (int line = 0; line < 5; ++line)
                guest.say(requests::chat(guest.id, "a line of 32 characters, or so."));
            guest.request({CLIENT_MSG_LEAVE});
            guest.take();
        }
        // Taking the lines does not lower what is waiting: send() has counted their bytes, and
        // read() takes them off at the reader's speed.
        std::ranges::move(victim.take(), std::back_inserter(heard));
        victim.read(STEP);
        logic.pass(STEP);
    }

    // A reader of 20 KB/s keeps up, with less waiting than the kernel holds for it.
    EXPECT_LT(victim.mostWaiting, 32 * 1024);
    const auto lines =
        std::ranges::count_if(heard, [](const auto& line) { return line.starts_with("264/2"); });
    // One line a second and a first burst of up to 5 let 30 to 35 of the lines through.
    EXPECT_GE(lines, SIEGE.count());
    EXPECT_LE(lines, SIEGE.count() + 5);

    // Every newcomer it hears of, it hears leave, before the next.
    std::string seats;
    for (const std::string& line : heard) {
        // "257 1" tells of someone who sits down opposite and "258" of one who leaves, so two
        // visits give "+-+-".
        if (line.starts_with("257 1") || line.starts_with("258"))
            seats += line.substr(0, 3) == "257" ? '+' : '-';
    }
    EXPECT_GE(seats.size(), 2 * SIEGE.count());
    for (std::size_t at = 0; at < seats.size(); ++at) EXPECT_EQ(seats[at], at % 2 == 0 ? '+' : '-') << at;

    // Once they have gone, the next who is ready plays.
    bob.enterReady(GAME_TYPE_TEN);
    logic.pass(1s);
    // Two null pointers would be equal as well, so the existence of a game is checked before the
    // tables are compared.
    EXPECT_TRUE(logic.lobby.runningTableOf(bob.id));
    EXPECT_EQ(logic.lobby.runningTableOf(bob.id), logic.lobby.runningTableOf(victim.id));
}

TEST_F(Seating, APlayerWhoNeverGetsReadyHoldsNobody) {
    Player ivan(logic, "Ivan");
    ivan.enter(GAME_TYPE_TEN);
    ann.enterReady(GAME_TYPE_TEN);
    bob.enterReady(GAME_TYPE_TEN);
    // Ivan has heard of his own seat alone: the two who are ready were put at another table.
    EXPECT_EQ(ivan.takeCommands(), "256 257");
    EXPECT_EQ(bob.take().back(), "260 0 1 4 2 4 2 2 600 90 30 1 2");
}

TEST_F(Seating, TwoWhoSitDownInTheSameInstantPlayOnceBothAreReady) {
    ann.enter(GAME_TYPE_TEN);
    bob.enter(GAME_TYPE_TEN);
    ann.request({CLIENT_MSG_START});
    bob.request({CLIENT_MSG_START});
    EXPECT_EQ(ann.take().back(), bob.take().back());
    EXPECT_TRUE(logic.lobby.runningTableOf(ann.id));
    EXPECT_EQ(logic.lobby.runningTableOf(ann.id), logic.lobby.runningTableOf(bob.id));
}

TEST_F(Seating, AReadyPlayerHeldByAnIdleOneGoesToTheNextWhoIsReady) {
    ann.enterReady(GAME_TYPE_TEN);
    Player ivan(logic, "Ivan");
    ivan.enter(GAME_TYPE_TEN);
    EXPECT_EQ(ann.take().back().substr(0, 5), "257 1");
    ivan.take();

    // One who answers at once is not taken from the table.
    logic.pass(READY_WAIT - 1s);
    bob.enterReady(GAME_TYPE_TEN);
    EXPECT_EQ(bob.takeCommands(), "256 257 259");
    EXPECT_EQ(ann.takeCommands(), "");

    // Now READY_WAIT is full. Ivan is told that Ann, with id 1, has gone, and she meets Bob, who
    // is ready, so their game starts in the same tick.
    logic.pass(1s);
    EXPECT_EQ(ivan.take(), Lines{"258 0 1 1 1 1 3 2 1"});
    EXPECT_EQ(ann.takeCommands(), "257 260");
    EXPECT_EQ(bob.takeCommands(), "257 260");

    // Ivan keeps his seat, and is not offered to the next newcomer either.
    Player cat(logic, "Cat");
    cat.enterReady(GAME_TYPE_TEN);
    EXPECT_EQ(cat.takeCommands(), "256 257 259");
    EXPECT_EQ(ivan.takeCommands(), "");
    EXPECT_EQ(logic.lobby.tableOf(ivan.id)->seats().size(), 1);
}

TEST_F(Seating, PlayersWhoComeAndGoDoNotHoldTwoWhoAreReady) {
    Player cat(logic, "Cat");
    Player dan(logic, "Dan");
    ann.enterReady(GAME_TYPE_TEN);
    cat.enter(GAME_TYPE_TEN);
    bob.enterReady(GAME_TYPE_TEN);
    dan.enter(GAME_TYPE_TEN);
    // Both ready players must be held by an idle one here, or the rounds below would test nothing.
    ASSERT_EQ(logic.lobby.tableOf(ann.id), logic.lobby.tableOf(cat.id));
    ASSERT_EQ(logic.lobby.tableOf(bob.id), logic.lobby.tableOf(dan.id));

    // Each leaves and sits down again in one go, before the wait for them is over.
    for (int round = 0; round < 3; ++round) {
        // No single stay reaches READY_WAIT, so Ann and Bob come free only if the wait goes on
        // from one visit to the next.
        logic.pass(READY_WAIT - 6s);
        for (Player* idle : {&cat, &dan}) {
            idle->request({CLIENT_MSG_LEAVE});
            idle->enter(GAME_TYPE_TEN);
        }
    }
    EXPECT_TRUE(logic.lobby.runningTableOf(ann.id));
    EXPECT_EQ(logic.lobby.runningTableOf(ann.id), logic.lobby.runningTableOf(bob.id));
}

TEST_F(Seating, APlayerWhoDoesNotPlayAgainHoldsTheOtherOnlyWhileNobodyElseWaits) {
    start();
    ann.request({CLIENT_MSG_SURRENDER1});
    ann.request({CLIENT_MSG_START});
    // Nobody else waits during this minute, so Ann and Bob stay together although Bob is not
    // ready.
    logic.pass(60s);
    forget();

    Player cat(logic, "Cat");
    cat.enterReady(GAME_TYPE_TWENTY);
    EXPECT_EQ(cat.take().back().substr(0, 3), "260");
    EXPECT_EQ(bob.take(), Lines{"258 0 1 1 1 1 2 5 1"});
    bob.request({CLIENT_MSG_START});
    // Bob gets 259 without a 260, because Ann is now in a game with Cat.
    EXPECT_EQ(bob.takeCommands(), "259");
}

TEST_F(Seating, AConnectionSpeaksForOnePlayerOnly) {
    start();
    EXPECT_THROW(ann.say(requests::shorts({CLIENT_MSG_SURRENDER1}, bob.id, {1, 2})), ProtocolViolation);
    EXPECT_THROW(ann.say(requests::roomLogin(bob.id)), ProtocolViolation);
    EXPECT_EQ(bob.takeCommands(), "");
}

// A pair in GAME_TYPE_FREE, who must agree on a time control before they play. Both are told 279/1
// with Ann's id, and it is she who proposes. Bob's answer begins with 1 to accept or 0 to refuse.
class TimeSetting : public TwoPlayers {
protected:
    void SetUp() override {
        ann.enterReady(GAME_TYPE_FREE);
        bob.enterReady(GAME_TYPE_FREE);
        EXPECT_EQ(ann.take().back(), "279/1 1");
        EXPECT_EQ(bob.take().back(), "279/1 1");
    }

    const wire::Header PROPOSE{SET_TIME_INFO, 2};
    const wire::Header ANSWER{SET_TIME_INFO, 4};
};

TEST_F(TimeSetting, ARefusalStartsAgainAndTheProposalIsWhatCounts) {
    ann.request(PROPOSE, {32399, 32399, 32399});
    bob.request(ANSWER, {0, 32399, 32399, 32399});
    EXPECT_EQ(bob.take(), (Lines{"279/3 32399 32399 32399", "279/1 1"}));
    ann.request(PROPOSE, {300, 30, 30});
    // Bob accepts but sends 900 90 90 along. The game starts with Ann's 300 30 30, so the numbers
    // in an answer have no effect.
    bob.request(ANSWER, {1, 900, 90, 90});
    EXPECT_EQ(ann.take(), (Lines{"279/1 1", "260 0 1 4 2 4 1 2 300 30 30 1 2"}));
}

TEST_F(TimeSetting, OnlyAPermittedControlFromTheSetterReachesTheOther) {
    // These lie just outside the limits: a game of 299 where 300 is accepted elsewhere, a read of
    // 29 where 30 is, a step of 720 above its game of 600, a read of 61 above its step of 60, and
    // a game of 32400 where 32399 is accepted. Ann is asked again after each.
    for (const auto [game, step, read] : {TimeControl{299, 30, 30},
                                          {300, 30, 29},
                                          {600, 720, 60},
                                          {600, 60, 61},
                                          {32400, 60, 60},
                                          {-1, -1, -1}}) {
        ann.request(PROPOSE, {game, step, read});
        EXPECT_EQ(ann.take(), Lines{"279/1 1"});
    }
    bob.request(PROPOSE, {600, 60, 30});
    bob.request(ANSWER, {1, 600, 60, 30});
    EXPECT_EQ(ann.takeCommands() + bob.takeCommands(), "");

    ann.request(PROPOSE, {600, 60, 30});
    // Ann cannot accept for Bob: if she could, a 260 would follow the 279/3.
    ann.request(ANSWER, {1, 600, 60, 30});
    EXPECT_EQ(bob.takeCommands(), "279/3");
}

TEST_F(TimeSetting, WhoeverKeepsTheOtherWaitingIsRemoved) {
    logic.pass(TIME_SETTING_LIMIT - 1s);
    ann.request(PROPOSE, {600, 60, 30});
    // Ann's proposal, made at the last second, gives Bob a full time of his own to answer, and
    // that ends one second after this.
    logic.pass(TIME_SETTING_LIMIT - 1s);
    EXPECT_EQ(bob.takeCommands(), "279/3");
    logic.pass(1s);
    EXPECT_EQ(bob.take(), Lines{"258 0 2 1 1 1 1 3 2"});

    bob.enterReady(GAME_TYPE_FREE);
    // This time Ann is the one who stays silent, and 258 names her id 1 where it named Bob's 2
    // before.
    logic.pass(TIME_SETTING_LIMIT);
    EXPECT_EQ(bob.take().back(), "258 0 1 1 1 1 2 3 1");
}

TEST_F(TimeSetting, RefusalsDoNotRenewThePairsLimitAndTheRefuserGoes) {
    Player cat(logic, "Cat");
    cat.enterReady(GAME_TYPE_FREE);
    EXPECT_EQ(cat.takeCommands(), "256 257 259");

    // Bob refuses each proposal at once. The pair's limit counts from the first.
    logic.pass(10s);
    const Instant first = logic.now;
    for (int round = 0; round < 4; ++round) {
        if (round > 0) logic.pass(20s);
        ann.request(PROPOSE, {600, 60, 30});
        bob.request(ANSWER, {0, 600, 60, 30});
    }
    forget();
    // The four rounds take 60 s. The jump is worked out from the first refusal and ends one second
    // before the limit, so a limit renewed by later refusals would not remove Bob at the next
    // step.
    logic.pass(first + TIME_SETTING_LIMIT - 1s - logic.now);
    EXPECT_EQ(ann.takeCommands() + bob.takeCommands(), "");

    // Ann, who is to propose again, keeps her seat, and meets Cat, who waits.
    logic.pass(1s);
    EXPECT_EQ(bob.take(), Lines{"258 0 2 1 1 1 1 3 2"});
    EXPECT_THAT(ann.take(),
                ElementsAre("258 0 2 1 1 1 1 3 2", StartsWith("257 1 2 5 1 2 3 2 3 1 Cat"), "279/1 3"));
    EXPECT_EQ(cat.takeCommands(), "257 279/1");

    bob.enterReady(GAME_TYPE_FREE);
    EXPECT_EQ(bob.takeCommands(), "256 257 259");
    EXPECT_EQ(ann.takeCommands() + cat.takeCommands(), "");
}

TEST_F(TimeSetting, GoesOnAfterALostConnection) {
    bob.vanish();
    ann.request(PROPOSE, {600, 60, 30});
    bob.comeBack();
    EXPECT_EQ(bob.takeCommands(), "282 257 279/3");
    ann.vanish();
    // Bob's consent is kept while Ann is away, but the game does not start without her; the 260
    // comes on her return.
    bob.request(ANSWER, {1, 600, 60, 30});
    EXPECT_EQ(bob.takeCommands(), "");
    ann.comeBack();
    EXPECT_EQ(ann.takeCommands(), "282 257 260");
}

TEST_F(TimeSetting, AnotherWhoWaitsDoesNotTakeThePlayerOfOneWhoIsCutOff) {
    logic.pass(READY_WAIT * 3);
    bob.vanish();
    logic.pass(SEAT_HOLD / 2);
    Player cat(logic, "Cat");
    cat.enterReady(GAME_TYPE_FREE);
    // READY_WAIT is long over and Cat is ready, yet Ann is not moved to her, because Bob is cut
    // off and his seat is still held.
    EXPECT_EQ(ann.takeCommands(), "");
    bob.comeBack();
    EXPECT_EQ(bob.takeCommands(), "282 257 279/1");
}

// Sends requests to the hall service and returns what the link was sent. SetUp logs the link in
// with Ann's id, so that the requests in her name are served; one with Bob's id on the same link
// gets -8.
class Hall : public TwoPlayers {
protected:
    Lines ask(const wire::PacketWriter& packet, RecordingLink& on) {
        logic.hall.onPacket(on, wire::decode(packet.bytes()).packet);
        return on.take();
    }

    Lines ask(int command, std::initializer_list<int> values) {
        return ask(requests::shorts({command}, ann.id, values), link);
    }

    void SetUp() override { EXPECT_EQ(ask(requests::hallLogin(ann.id), link), Lines{"1 0 1 0 20"}); }

    RecordingLink link;
};

TEST_F(Hall, SendsAQuickStartToWhereSomeoneWaitsAndAReturnerToTheRunningGame) {
    EXPECT_EQ(ask(HALL_MSG_QUICKSTART, {1}), Lines{"7 0 1 10.0.0.1 8472 2 0 1 0"});
    EXPECT_EQ(ask(HALL_MSG_GAMEINFO, {1, GAME_TYPE_FREE, 0}), Lines{"3 0 1 10.0.0.1 8472 1 0 1"});
    EXPECT_EQ(ask(HALL_MSG_GAMEINFO, {1, GAME_TYPE_COMPUTER, 0}), Lines{"3 -1 1 10.0.0.1 8472 0 0 1"});

    bob.enterReady(GAME_TYPE_TWENTY);
    EXPECT_EQ(ask(HALL_MSG_QUICKSTART, {1}), Lines{"7 0 1 10.0.0.1 8472 3 0 1 0"});
    ann.enterReady(GAME_TYPE_TWENTY);
    EXPECT_EQ(ask(HALL_MSG_GAMEINFO, {1, GAME_TYPE_UNKNOW, 1}), Lines{"3 0 1 10.0.0.1 8472 3 1 1"});
    // After the 3 come pairs of a game type and its players: type 1 has 0, type 2 has 0, and type
    // 3, where Ann and Bob play, has 2.
    EXPECT_EQ(ask(HALL_MSG_GAMEPLAY, {}), Lines{"5 0 3 1 0 2 0 3 2"});
}

TEST_F(Hall, ForgetsAChoiceOnceItsSeatIsTakenOrAfterAMinute) {
    ask(HALL_MSG_GAMEINFO, {1, GAME_TYPE_FREE, 0});
    bob.enter(GAME_TYPE_TEN);
    EXPECT_EQ(logic.lobby.choicesKept(), 1);
    // enter() would choose a room itself, so Ann logs in step by step to use the choice that she
    // made in the hall.
    ann.say(requests::roomLogin(ann.id));
    ann.say({CLIENT_MSG_COMEIN}, {0});
    EXPECT_EQ(logic.lobby.tableOf(ann.id)->type(), GAME_TYPE_FREE);
    EXPECT_EQ(logic.lobby.choicesKept(), 0);

    Player cat(logic, "Cat");
    logic.lobby.chooseRoom(cat.id, GAME_TYPE_TWENTY);
    logic.pass(59s);
    EXPECT_EQ(logic.lobby.choicesKept(), 1);
    logic.pass(2s);
    EXPECT_EQ(logic.lobby.choicesKept(), 0);
}

TEST_F(Hall, KeepsAliveWithoutAnsweringTheEcho) {
    logic.pass(29s);
    EXPECT_EQ(link.take(), Lines{});
    // The clock goes from 29 s to 31 s in two ticks, and a single 257 comes of it.
    logic.pass(1s);
    logic.pass(1s);
    EXPECT_EQ(link.take(), Lines{"257"});
    EXPECT_EQ(ask(wire::PacketWriter(257), link), Lines{});
}

TEST_F(Hall, ServesOnlyTheNewestConnectionOfAnId) {
    EXPECT_EQ(ask(requests::shorts({HALL_MSG_QUICKSTART}, bob.id, {1}), link),
              Lines{"7 -8 1 10.0.0.1 8472 0 0 2 0"});
    RecordingLink newer;
    ask(requests::hallLogin(ann.id), newer);
    EXPECT_EQ(ask(HALL_MSG_GAMEINFO, {1, GAME_TYPE_TWENTY, 0}), Lines{"3 -8 1 10.0.0.1 8472 3 0 1"});
    // The older link closes after the newer one has taken over Ann's id, and that must not log the
    // newer one out.
    logic.hall.onClosed(link);
    EXPECT_THAT(ask(requests::shorts({HALL_MSG_QUICKSTART}, ann.id, {1}), newer),
                ElementsAre(StartsWith("7 0")));
}

}  // namespace
}  // namespace xq::server
