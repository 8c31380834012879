/*
 * Tests how reading from peers is slowed down and when a peer is given up. AddressPaces keeps one
 * allowance per address, and one per site if a site is named; connections reach it through the
 * Share that join returns. Overrun follows a single connection and works out when it should be
 * dropped. Time is passed in by hand throughout, so the expected instants are exact.
 */
#include "server/net/address_pace.h"

#include <memory>
#include <optional>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace xq::server {
namespace {

using namespace std::literals;

// An hour past the default Instant, so a time left unset can't pass for the start.
constexpr Instant START = Instant{} + 1h;

TEST(AddressPaces, AllConnectionsOfAnAddressShareOnePace) {
    AddressPaces paces(1000, 4000);
    AddressPaces::Share one = paces.join("a", std::nullopt, START);
    AddressPaces::Share two = paces.join("a", std::nullopt, START);
    AddressPaces::Share three = paces.join("a", std::nullopt, START);
    const AddressPaces::Share other = paces.join("b", std::nullopt, START);

    // The burst, spread over the connections, and then a second's worth more.
    one.spend(2000, START);
    two.spend(1000, START);
    three.spend(1000, START);
    EXPECT_EQ(three.readableAt(START), START);
    // The first 4000 are the burst; 1000 more at 1000 a second hold back every share of the
    // address for one second.
    two.spend(1000, START);
    EXPECT_EQ(one.readableAt(START), START + 1s);
    EXPECT_EQ(three.readableAt(START), START + 1s);
    EXPECT_EQ(one.readableAt(START + 3s), START + 3s);
    EXPECT_EQ(other.readableAt(START), START);
}

TEST(AddressPaces, ASiteThatWalksItsPrefixesIsReadAsAFewAddressesAre) {
    AddressPaces paces(1000, 1000);
    std::vector<std::unique_ptr<AddressPaces::Share>> prefixes;
    for (int prefix = 0; prefix < 8; ++prefix) {
        // Built with new from the returned value, the Share is made in place and needs no move;
        // the vector then moves only pointers.
        prefixes.emplace_back(new AddressPaces::Share(
            paces.join(fmt::format("2001:db8:1:{}::/64", prefix), "2001:db8:1::/48", START)));
    }
    const AddressPaces::Share household = paces.join("2001:db8:2::/64", "2001:db8:2::/48", START);

    // Each prefix within its own burst, and the site past four of them.
    for (const auto& prefix : prefixes) prefix->spend(1000, START);
    // No prefix is past its own burst of 1000, so the site is what holds them back: 8000 spent,
    // less a burst of 4000, at 4000 a second makes one second.
    EXPECT_EQ(prefixes[0]->readableAt(START), START + 1s);
    EXPECT_EQ(prefixes[7]->readableAt(START), START + 1s);
    EXPECT_EQ(household.readableAt(START), START);
}

TEST(AddressPaces, AnAddressIsForgottenOnlyOnceItIsWholeAndLeft) {
    AddressPaces paces(1000, 1000);
    {
        AddressPaces::Share flood = paces.join("flood", std::nullopt, START);
        // 10,000 beyond the burst take 10 seconds to become readable and 11 to be whole again.
        flood.spend(11'000, START);
    }
    // Coming back renews nothing.
    EXPECT_EQ(paces.join("flood", std::nullopt, START + 1s).readableAt(START + 1s), START + 10s);
    { const AddressPaces::Share calm = paces.join("calm", std::nullopt, START + 2s); }
    // The flood, left but not yet whole, and the calm address. Joining is what clears out old
    // ones: at 10 seconds calm goes, at 11 the flood, while held stays because its share is still
    // alive.
    EXPECT_EQ(paces.size(), 2);
    const AddressPaces::Share held = paces.join("held", std::nullopt, START + 10s);
    EXPECT_EQ(paces.size(), 2);
    const AddressPaces::Share later = paces.join("later", std::nullopt, START + 11s);
    EXPECT_EQ(paces.size(), 2);
}

TEST(Overrun, OnlyAPeerThatKeepsSendingWhileHeldBackIsDropped) {
    constexpr Duration LIMIT = 5s;
    /// A read, or with `resumed` a pause that ends.
    struct Step {
        bool waiting;
        bool heldBack = false;
        bool resumed = false;
    };
    struct Case {
        std::vector<Step> steps;  // a second apart
        std::optional<Duration> dropAt;
    };
    const Case cases[] = {
        {{{true}, {true}, {false}}, std::nullopt},                           // a burst, read at once
        {{{false, true}, {false, false, true}, {false, true}}, 2s + LIMIT},  // paced, nothing more sent yet
        {{{false, true}, {false, false, true}, {true}, {false}}, std::nullopt},     // read up after a pause
        {{{true}, {false, true}, {true, false, true}, {false, true}}, 1s + LIMIT},  // sent more while paused
        {{{false, true}, {false, false, true}, {true, true}, {true, false, true}}, 2s + LIMIT},
    };
    // The limit runs from the read that was held back, and a pause that ends with nothing waiting
    // starts it afresh. In the second case that is the hold at 2 seconds, so 2 + 5 = 7; in the
    // fourth, data waiting at the resume keeps the hold at 1 second, so 1 + 5 = 6.
    for (const Case& test : cases) {
        Overrun overrun;
        Instant now = START;
        for (const Step& step : test.steps) {
            if (step.resumed) {
                overrun.resumed(step.waiting);
            } else {
                overrun.read(step.waiting, step.heldBack, now);
            }
            now += 1s;
        }
        EXPECT_EQ(overrun.dropAt(LIMIT), test.dropAt ? std::optional(START + *test.dropAt) : std::nullopt);
    }
}

}  // namespace
}  // namespace xq::server
