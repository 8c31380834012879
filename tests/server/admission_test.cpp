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
    explicit Pool(std::size_t bytes, int connections = 100)
        : m_admission(connections, bytes, [this] { return now; }) {}

    /// Admits `name` from `address` in place of its first letter.
    void admit(const std::string& name, const std::string& address) {
        std::unique_ptr<Ticket>& ticket = m_tickets[name];
        ticket = m_admission.admit(address);
        ticket->onDropped([this, name](std::string_view why) {
            dropped.push_back(name);
            reasons.emplace_back(why);
        });
    }

    /// Whether `name` may hold `bytes` that have waited since `stalled` seconds on the clock.
    bool hold(const std::string& name, std::size_t bytes, std::optional<int> stalled = std::nullopt) {
        if (!m_tickets[name]) admit(name, name.substr(0, 1));
        std::unique_ptr<Ticket>& ticket = m_tickets[name];
        if (!stalled) return ticket->hold(bytes);
        return ticket->hold(bytes, Instant() + Seconds(*stalled));
    }

    void close(const std::string& name) { m_tickets.erase(name); }

    Instant now = Instant() + Seconds(100);
    std::vector<std::string> dropped;
    std::vector<std::string> reasons;

private:
    Admission m_admission;
    std::map<std::string, std::unique_ptr<Ticket>> m_tickets;
};

// This replaces the rule that what had waited longest went first, whatever its address.
TEST(Admission, AFullPoolTakesOnlyFromTheAddressOverItsShare) {
    Pool pool(1000);
    // A peer that reads nothing but holds little, and an address that holds the most.
    ASSERT_TRUE(pool.hold("a1", 100, 10));
    ASSERT_TRUE(pool.hold("b1", 300, 90));
    ASSERT_TRUE(pool.hold("b2", 300));
    ASSERT_TRUE(pool.hold("h1", 250, 99));

    EXPECT_TRUE(pool.hold("c1", 100));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("b1"));
    // An address that would be the one over its share is refused more, and the others keep theirs.
    EXPECT_TRUE(pool.hold("h1", 500, 99));
    EXPECT_FALSE(pool.hold("h1", 600, 99));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("b1"));
    EXPECT_TRUE(pool.hold("a2", 200));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("b1", "h1"));
    EXPECT_FALSE(pool.hold("h1", 1));
    EXPECT_THAT(pool.reasons, testing::Each(std::string(Ticket::OVER_SHARE)));
    // What is given back makes room.
    pool.close("b2");
    EXPECT_TRUE(pool.hold("c1", 400));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("b1", "h1"));
}

// This replaces the rule that bytes waiting for less than a second counted as moving.
TEST(Admission, WithinAnAddressWhatHasWaitedLongestGoesFirstAndThenWhatHoldsTheMost) {
    Pool pool(1000);
    pool.hold("a1", 100, 50);
    pool.hold("a2", 300, 99);
    pool.hold("a3", 400);
    pool.hold("a4", 100);
    ASSERT_TRUE(pool.hold("b1", 100));
    for (const int bytes : {200, 300, 400}) EXPECT_TRUE(pool.hold("b1", bytes));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "a2"));
    EXPECT_TRUE(pool.hold("c1", 200));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "a2", "a3"));
    // Within its own address, the one asking is refused when it would be next.
    ASSERT_TRUE(pool.hold("b2", 100, 99));
    EXPECT_FALSE(pool.hold("b2", 400, 99));
    EXPECT_TRUE(pool.hold("b1", 700));
    EXPECT_THAT(pool.dropped, testing::ElementsAre("a1", "a2", "a3", "b2"));
}

// Three downloads of a megabyte behind one address, and ten addresses of connections that each hold most
// of a packet and trickle a little more, and that connect again when they are dropped.
TEST(Admission, AHouseholdKeepsItsDownloadsAgainstManyConnectionsFromFewAddresses) {
    constexpr std::size_t PICTURE = 1'100'000;
    constexpr std::size_t UNFINISHED = 64 * 1024;
    Pool pool(64 * 1024 * 1024, 20'000);
    for (const std::string name : {"h1", "h2", "h3"}) ASSERT_TRUE(pool.hold(name, PICTURE, 100));
    const std::string attackers = "abcdefgijk";
    int refused = 0;
    for (int round = 0; round < 3; ++round) {
        for (int connection = 0; connection < 130; ++connection) {
            for (const char address : attackers) {
                const std::string name = fmt::format("{}{}", address, connection);
                if (round > 0) pool.close(name);
                if (!pool.hold(name, UNFINISHED, 100)) ++refused;
            }
        }
        for (const std::string name : {"h1", "h2", "h3"}) EXPECT_TRUE(pool.hold(name, PICTURE + round, 100));
    }
    EXPECT_THAT(pool.dropped, testing::Not(testing::Contains(testing::StartsWith("h"))));
    EXPECT_GT(refused, 0);
}

TEST(Admission, ProgressIsJudgedAgainstWhatIsHeld) {
    using std::chrono::milliseconds;
    struct Case {
        std::size_t held;
        std::size_t bytes;  ///< moved at each step
        milliseconds step;
        bool standsStill;
    };
    for (const Case& pace : {
             Case{33'000, 1'100, milliseconds(900), true},      // a trickle into most of a packet
             Case{1'100'000, 16'384, milliseconds(80), false},  // a picture read at 200 KB/s
             Case{100'000, 16, milliseconds(10), true},         // a smaller one read at 1.6 KB/s
             Case{200, 20, milliseconds(1000), false},          // a few packets, read slowly
         }) {
        SCOPED_TRACE(pace.held);
        const Instant start = Instant() + Seconds(100);
        Stall stall;
        EXPECT_EQ(stall.since(), std::nullopt);
        stall.waiting(true, start);
        Instant now = start;
        for (; now < start + Seconds(30); now += pace.step) stall.moved(pace.bytes, pace.held, now);
        EXPECT_EQ(now - *stall.since() > Seconds(10), pace.standsStill);
        // Until nothing waits.
        stall.waiting(true, now);
        EXPECT_NE(stall.since(), std::nullopt);
        stall.waiting(false, now);
        EXPECT_EQ(stall.since(), std::nullopt);
    }
}

TEST(Admission, OneSiteCannotFillItByWalkingItsPrefixes) {
    const auto key = [](int prefix) {
        return addressKey(asio::ip::make_address(fmt::format("2001:db8:1:{:x}::1", prefix)));
    };
    Admission admission(20'000, 1 << 20);
    Tickets held;
    // Every /64 of a /56, and then another site.
    int site = 0;
    for (int prefix = 0x100; prefix < 0x200; ++prefix) site += takeAll(admission, key(prefix), held);
    EXPECT_GE(site, 2 * admission.mostForOneAddress());
    EXPECT_LE(site, 4 * admission.mostForOneAddress());
    const std::string other = addressKey(asio::ip::make_address("2001:db8:2::1"));
    EXPECT_EQ(takeAll(admission, other, held), admission.mostForOneAddress());
    // What a site gave back it may take again.
    held.resize(held.size() - admission.mostForOneAddress() - 10);
    EXPECT_EQ(takeAll(admission, key(0x1ff), held), 10);
}

std::string ipv6Key(const std::string& address) {
    return addressKey(asio::ip::make_address(address));
}

// A site's /64s each holding a little less than a household, which before held the most.
TEST(Admission, OneSiteHoldsAtMostAFewAddressesWorthOfTheMemory) {
    constexpr std::size_t PICTURE = 1'100'000;
    constexpr std::size_t PART = 790'000;
    constexpr int PREFIXES = 24;
    constexpr int HEAVIEST = 7;
    // The household behind an IPv4 address, or alone in its /48, is treated alike.
    for (const std::string& household : {std::string("192.0.2.1"), ipv6Key("2001:db8:9:1::1")}) {
        SCOPED_TRACE(household);
        Pool pool(3 * PICTURE + PREFIXES * 4 * PART + 20'000, 1000);
        for (const std::string name : {"h1", "h2", "h3"}) {
            pool.admit(name, household);
            ASSERT_TRUE(pool.hold(name, PICTURE));
        }
        for (int prefix = 0; prefix < PREFIXES; ++prefix) {
            for (int part = 0; part < 4; ++part) {
                const std::string name = fmt::format("s{}.{}", prefix, part);
                pool.admit(name, ipv6Key(fmt::format("2001:db8:1:{:x}::1", prefix)));
                ASSERT_TRUE(pool.hold(name, PART + (prefix == HEAVIEST && part == 0 ? 20'000 : 0)));
            }
        }
        // The full site asks for more: of its /64s, the heaviest gives way.
        for (int prefix = 0; prefix < PREFIXES; ++prefix)
            pool.hold(fmt::format("s{}.0", prefix), PART + 10'000);
        EXPECT_THAT(pool.dropped, testing::ElementsAre(fmt::format("s{}.0", HEAVIEST)));
        // And the household takes from the site while it holds less than a few addresses' worth.
        for (const std::string name : {"h1", "h2", "h3"}) EXPECT_TRUE(pool.hold(name, PICTURE + 300'000));
        EXPECT_GT(pool.dropped.size(), 1);
        EXPECT_THAT(pool.dropped, testing::Each(testing::StartsWith("s")));
        EXPECT_THAT(pool.reasons, testing::Each(std::string(Ticket::OVER_SHARE)));
    }
}

TEST(Admission, AnAddressAloneInItsSiteSharesAsAnIpv4AddressDoes) {
    for (const bool ipv6Heavier : {false, true}) {
        SCOPED_TRACE(ipv6Heavier);
        Pool pool(1000);
        pool.admit("four", "192.0.2.1");
        pool.admit("six", ipv6Key("2001:db8:9:1::1"));
        ASSERT_TRUE(pool.hold("four", ipv6Heavier ? 400 : 450));
        ASSERT_TRUE(pool.hold("six", ipv6Heavier ? 450 : 400));
        ASSERT_TRUE(pool.hold("c1", 150));
        EXPECT_TRUE(pool.hold("c1", 200));
        EXPECT_THAT(pool.dropped, testing::ElementsAre(ipv6Heavier ? "six" : "four"));
    }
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
