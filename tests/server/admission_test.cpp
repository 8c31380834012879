#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>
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

TEST(Admission, AFewAddressesLeaveRoomForHouseholds) {
    // A household of a few players, each with a hall, a room and a request under way.
    constexpr int HOUSEHOLDS = 8;
    constexpr int HOUSEHOLD = 9;
    for (const int connections : {1036, 5000, 1'000'000}) {
        // One address that takes all it may, and more that fill what is kept for those with few.
        for (const int floods : {2, 17}) {
            SCOPED_TRACE(fmt::format("{} connections, {} floods", connections, floods));
            Admission admission(connections, 1 << 20);
            Tickets held;
            for (int flood = 0; flood < floods; ++flood)
                takeAll(admission, fmt::format("flood {}", flood), held);
            for (int household = 0; household < HOUSEHOLDS; ++household) {
                const std::string address = "household " + std::to_string(household);
                EXPECT_EQ(takeAll(admission, address, held, HOUSEHOLD), HOUSEHOLD);
            }
        }
    }
}

// The figure that the log gives at start.
TEST(Admission, SaysHowManyAddressesFillIt) {
    for (const int connections : {1, 100, 1036, 5000, 100'000}) {
        SCOPED_TRACE(connections);
        Admission admission(connections, 1 << 20);
        Tickets held;
        const int fill = admission.addressesToFill();
        for (int address = 0; address + 1 < fill; ++address)
            takeAll(admission, std::to_string(address), held);
        EXPECT_GT(takeAll(admission, "last", held), 0);
        EXPECT_EQ(takeAll(admission, "one more", held), 0);
        EXPECT_EQ(static_cast<int>(held.size()), connections);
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

/// Tickets by name, from the address that is the name's first letter, on a clock that the test moves.
class Pool {
public:
    explicit Pool(std::size_t bytes) : m_admission(100, bytes, [this] { return now; }) {}

    /// Whether `name` may hold `bytes` that have waited since `stalled` seconds on the clock.
    bool hold(const std::string& name, std::size_t bytes, std::optional<int> stalled = std::nullopt) {
        std::unique_ptr<Ticket>& ticket = m_tickets[name];
        if (!ticket) {
            ticket = m_admission.admit(name.substr(0, 1));
            ticket->onDropped([this, name] { dropped.push_back(name); });
        }
        if (!stalled) return ticket->hold(bytes);
        return ticket->hold(bytes, Instant() + Seconds(*stalled));
    }

    void close(const std::string& name) { m_tickets.erase(name); }

    Instant now = Instant() + Seconds(100);
    std::vector<std::string> dropped;

private:
    Admission m_admission;
    std::map<std::string, std::unique_ptr<Ticket>> m_tickets;
};

TEST(Admission, AFullPoolDropsWhatHasWaitedLongestOnItsPeer) {
    Pool pool(1000);
    // Peers that read nothing, and a household whose downloads move and hold the most.
    ASSERT_TRUE(pool.hold("a1", 100, 10));
    ASSERT_TRUE(pool.hold("b1", 150, 20));
    ASSERT_TRUE(pool.hold("b2", 150, 30));
    ASSERT_TRUE(pool.hold("h1", 200, 100));
    ASSERT_TRUE(pool.hold("h2", 200, 100));
    ASSERT_TRUE(pool.hold("h3", 200));

    EXPECT_TRUE(pool.hold("h3", 400, 100));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "b1"));
    EXPECT_FALSE(pool.hold("a1", 1));
    // A peer that has left its bytes waiting longest is refused more, and the others keep theirs.
    EXPECT_FALSE(pool.hold("b2", 300, 30));
    EXPECT_FALSE(pool.hold("c1", 300, 25));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "b1"));
    EXPECT_TRUE(pool.hold("h1", 350, 100));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "b1", "b2"));
}

TEST(Admission, OfThoseThatMoveAFullPoolDropsWhatHoldsTheMost) {
    Pool pool(1000);
    pool.hold("a1", 300);
    pool.hold("a2", 200, 100);
    pool.hold("a3", 100);
    pool.hold("b1", 250);
    pool.hold("b2", 60);
    // Bytes that have waited a moment are moving ones.
    pool.now += std::chrono::milliseconds(500);
    ASSERT_TRUE(pool.hold("c1", 60));

    EXPECT_TRUE(pool.hold("c1", 460));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "b1"));
    // Now the player holds the most, and is the one refused.
    EXPECT_FALSE(pool.hold("c1", 700));
    EXPECT_TRUE(pool.hold("a2", 380, 100));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "b1"));
    // What is given back makes room.
    pool.close("a2");
    EXPECT_TRUE(pool.hold("c1", 700));
}

TEST(Admission, ATrickleCountsAsStandingStill) {
    const Instant start = Instant() + Seconds(100);
    Stall stall;
    EXPECT_EQ(stall.since(), std::nullopt);
    stall.waiting(true, start);
    for (int second = 1; second <= 10; ++second) stall.moved(10, start + Seconds(second));
    EXPECT_EQ(stall.since(), start);
    stall.moved(2000, start + Seconds(11));
    EXPECT_EQ(stall.since(), start + Seconds(11));
    // Until nothing waits.
    stall.waiting(true, start + Seconds(12));
    EXPECT_EQ(stall.since(), start + Seconds(11));
    stall.waiting(false, start + Seconds(12));
    EXPECT_EQ(stall.since(), std::nullopt);
}

TEST(Admission, AnIpv6PeerCountsByItsSlash64) {
    const auto key = [](const char* address) { return addressKey(asio::ip::make_address(address)); };
    EXPECT_EQ(key("2001:db8:1:2:3:4:5:6"), key("2001:db8:1:2:ffff:ffff:ffff:ffff"));
    EXPECT_EQ(key("2001:db8:1:2::1"), key("2001:db8:1:2::2"));
    EXPECT_NE(key("2001:db8:1:2::1"), key("2001:db8:1:3::1"));
    EXPECT_EQ(key("192.168.1.20"), "192.168.1.20");
    EXPECT_EQ(key("::ffff:192.168.1.20"), "192.168.1.20");
}

}  // namespace
}  // namespace xq::server
