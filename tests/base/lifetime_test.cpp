/*
 * Checks when objects are retired and freed, how callbacks treat objects that are gone, and which
 * run owns a local value. `Probe` records its life in a journal: "-a" for `dispose`, "~a" for the
 * destructor, and its name with a value or "!" for a call. Comparing the whole journal checks the
 * order as well as the events.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/app_run.h"
#include "base/callback.h"

namespace xq {
namespace {

/// Writes what happens to it into a journal.
struct Probe : Object {
    Probe(std::string& into, std::string called) : journal(into), name(std::move(called)) {}
    ~Probe() override { journal += "~" + name + " "; }

    void dispose() override { journal += "-" + name + " "; }
    void hear(int value) { journal += name + std::to_string(value) + " "; }
    void poke() { journal += name + "! "; }
    void grow() { part = own<Probe>(journal, name + ".part"); }

    // A reference, so the string must be declared before the probe and outlive it.
    std::string& journal;
    std::string name;
    Owned<Probe> part;
};

TEST(Lifetime, AnObjectDroppedInItsOwnCallbackStopsAtOnceAndIsFreedAfterwards) {
    std::string journal;
    Owned<Probe> probe = makeOwned<Probe>(journal, "a");
    probe->grow();
    // Aims at the part, to show that retiring the owner silences what it owns too.
    const Callback<void(int)> toPart(probe->part.get(), &Probe::hear);
    const WeakRef<Probe> weak = probe.get();

    Callback<void()> callback;
    // The callback clears itself and drops its object while it runs, yet its captures and the
    // object's memory must last until it returns.
    callback = {probe.get(), [&, self = probe.get()] {
                    callback = {};
                    probe.reset();
                    toPart(1);
                    EXPECT_FALSE(weak);
                    self->poke();
                }};
    callback();

    // There is no "a.part1", as that call was skipped. The part is destroyed after its owner's
    // destructor body, being a member.
    EXPECT_EQ(journal, "-a -a.part a! ~a ~a.part ");
}

TEST(Lifetime, AnExceptionStillFreesWhatWasRetired) {
    std::string journal;
    Owned<Probe> probe = makeOwned<Probe>(journal, "a");
    const Callback<void()> callback(probe.get(), [&] {
        // Retires the probe; "~a" can appear only once the exception leaves the callback.
        probe.reset();
        throw std::runtime_error("fault");
    });
    EXPECT_THROW(callback(), std::runtime_error);
    EXPECT_EQ(journal, "-a ~a ");
}

TEST(Lifetime, APartMadeByARetiredOwnerIsRetiredToo) {
    std::string journal;
    Probe probe(journal, "a");
    probe.retire();
    // The part is made after `retire`, so it has to take over the state of its owner.
    probe.grow();
    EXPECT_FALSE(probe.part->isAlive());
}

TEST(Callback, AdaptsToTheFunctionAndIsSkippedOnceItsObjectIsGone) {
    std::string journal;
    Callback<bool(int)> takesAll;
    Callback<bool(int)> answers;
    {
        Probe probe(journal, "a");
        takesAll = {&probe, &Probe::hear};
        answers = {&probe, [](int value) { return value > 0; }};
        // `hear` returns nothing, so the callback answers with false.
        EXPECT_FALSE(takesAll(7));
        EXPECT_TRUE(answers(7));
        // `poke` takes no argument, and the 8 is dropped.
        Callback<bool(int)>(&probe, &Probe::poke)(8);
    }
    EXPECT_FALSE(takesAll(9));
    // The function would return true for 9, so false shows that it was not called.
    EXPECT_FALSE(answers(9));
    // There is no "-a": a probe on the stack is destroyed without `dispose`.
    EXPECT_EQ(journal, "a7 a! ~a ");
}

TEST(Callback, EqualsThePairOfTheSameObjectAndFunction) {
    using Listener = Callback<void(int)>;
    std::string journal;
    Probe a(journal, "a");
    Probe b(journal, "b");
    EXPECT_TRUE(Listener(&a, &Probe::poke) == Listener(&a, &Probe::poke));
    EXPECT_FALSE(Listener(&a, &Probe::poke) == Listener(&b, &Probe::poke));
    // Both functions have the same type, so the function's address must be compared as well.
    EXPECT_FALSE(Listener(&a, &Probe::poke) == Listener(&a, &Probe::grow));
    EXPECT_FALSE(Listener(&a, &Probe::poke) == Listener());
}

TEST(AppRun, BelongsToTheRunInScope) {
    AppRun first;
    AppRun second;
    // Runs exist, but none is in scope yet.
    EXPECT_THROW(AppRun::local<int>(), std::logic_error);

    const AppRun::Scope outer(first);
    AppRun::local<int>() = 1;
    {
        const AppRun::Scope inner(second);
        // The inner run starts with a zero of its own and doesn't see the 1.
        EXPECT_EQ(AppRun::local<int>(), 0);
    }
    EXPECT_EQ(AppRun::local<int>(), 1);
    AppRun::release<int>();
    // `find` doesn't create a value, unlike `local`.
    EXPECT_EQ(AppRun::find<int>(), nullptr);
}

}  // namespace
}  // namespace xq
