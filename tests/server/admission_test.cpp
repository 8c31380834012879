#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "server/net/listener.h"

namespace xq::server {
namespace {

using Tickets = std::vector<std::unique_ptr<Ticket>>;

/// Admits connections from `address` until it is turned away, or `most` are held.
int takeAll(Admission& admission, const std::string& address, Tickets& held, int most = 10'000'000) {
    int taken = 0;
    for (; taken < most; ++taken) {
        std::unique_ptr<Ticket> ticket = admission.admit(address);
        if (!ticket) break;
        held.push_back(std::move(ticket));
    }
    return taken;
}

TEST(Admission, TwoAddressesLeaveRoomForHouseholds) {
    // A household of a few players, each with a hall, a room and a request under way.
    constexpr int HOUSEHOLDS = 8;
    constexpr int HOUSEHOLD = 9;
    for (const int connections : {1036, 5000, 1'000'000}) {
        SCOPED_TRACE(connections);
        Admission admission(connections, 1 << 20);
        Tickets held;
        takeAll(admission, "flood 1", held);
        takeAll(admission, "flood 2", held);
        for (int household = 0; household < HOUSEHOLDS; ++household) {
            const std::string address = "household " + std::to_string(household);
            EXPECT_EQ(takeAll(admission, address, held, HOUSEHOLD), HOUSEHOLD);
        }
    }
}

TEST(Admission, OneAddressHasAFixedCeilingThatAClubNeverMeets) {
    Admission admission(1'000'000, 1 << 20);
    Tickets held;
    const int taken = takeAll(admission, "one", held);
    EXPECT_GE(taken, 600);  // a few hundred players behind one router
    EXPECT_LE(taken, 2000);
    // What an address gave back it may take again.
    held.resize(held.size() - 10);
    EXPECT_EQ(takeAll(admission, "one", held), 10);
}

TEST(Admission, AFullPoolDropsThoseThatHoldTheMost) {
    Admission admission(100, 1000);
    std::vector<std::string> dropped;
    std::map<std::string, std::unique_ptr<Ticket>> tickets;
    const auto holding = [&](const std::string& name, std::size_t bytes) -> Ticket& {
        std::unique_ptr<Ticket>& ticket = tickets[name];
        if (!ticket) {
            ticket = admission.admit(name.substr(0, 1));
            ticket->onDropped([&dropped, name] { dropped.push_back(name); });
        }
        EXPECT_TRUE(ticket->hold(bytes)) << name;
        return *ticket;
    };
    // Two addresses of flooders fill it, and a player holds a little.
    holding("a1", 300);
    holding("a2", 200);
    holding("a3", 100);
    holding("b1", 250);
    holding("b2", 60);
    Ticket& player = holding("c1", 60);

    EXPECT_TRUE(player.hold(460));
    EXPECT_THAT(dropped, testing::ElementsAre("a1", "b1"));
    EXPECT_FALSE(tickets["a1"]->hold(1));
    // Now the player holds the most, and is the one refused.
    EXPECT_FALSE(player.hold(700));
    EXPECT_TRUE(tickets["a2"]->hold(380));
    EXPECT_THAT(dropped, testing::ElementsAre("a1", "b1"));
    // What is given back makes room.
    tickets.erase("a2");
    EXPECT_TRUE(player.hold(700));
}

}  // namespace
}  // namespace xq::server
