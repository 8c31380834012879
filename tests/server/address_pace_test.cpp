#include "server/net/address_pace.h"

#include <optional>
#include <vector>

#include <gmock/gmock.h>

namespace xq::server {
namespace {

using namespace std::literals;

constexpr Instant START = Instant{} + 1h;

TEST(AddressPaces, AllConnectionsOfAnAddressShareOnePace) {
    AddressPaces paces(1000, 4000);
    AddressPaces::Share one = paces.join("a", START);
    AddressPaces::Share two = paces.join("a", START);
    AddressPaces::Share three = paces.join("a", START);
    const AddressPaces::Share other = paces.join("b", START);

    // The burst, spread over the connections, and then a second's worth more.
    one.spend(2000, START);
    two.spend(1000, START);
    three.spend(1000, START);
    EXPECT_EQ(three.readableAt(START), START);
    two.spend(1000, START);
    EXPECT_EQ(one.readableAt(START), START + 1s);
    EXPECT_EQ(three.readableAt(START), START + 1s);
    EXPECT_EQ(one.readableAt(START + 3s), START + 3s);
    EXPECT_EQ(other.readableAt(START), START);
}

TEST(AddressPaces, AnAddressIsForgottenOnlyOnceItIsWholeAndLeft) {
    AddressPaces paces(1000, 1000);
    {
        AddressPaces::Share flood = paces.join("flood", START);
        flood.spend(11'000, START);
    }
    // Coming back renews nothing.
    EXPECT_EQ(paces.join("flood", START + 1s).readableAt(START + 1s), START + 10s);
    { const AddressPaces::Share calm = paces.join("calm", START + 2s); }
    EXPECT_EQ(paces.size(), 2);
    const AddressPaces::Share held = paces.join("held", START + 10s);
    EXPECT_EQ(paces.size(), 2);
    const AddressPaces::Share later = paces.join("later", START + 11s);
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
