/*
 * Pins down how the event dispatcher treats its listeners when they change the list, destroy
 * things or throw while a dispatch is running. Each listener adds its mark to one string, whose
 * letters show who was called and in which order. The central rule is that a dispatch works with
 * the listeners that were there when it began, except that destroyed ones are skipped at once.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/app_run.h"
#include "core/event_dispatcher.h"

namespace xq {
namespace {

class Dispatcher : public testing::Test {
protected:
    using Listener = EventId<>::Listener;

    // The lambda returns nothing, which counts as not true, so a note does not stop a dispatch.
    Listener note(char mark) {
        return {&owner, [this, mark] { heard += mark; }};
    }

    std::string send(EventId<> event = Event::Back) {
        heard.clear();
        events.dispatch(event);
        return heard;
    }

    /// Registers a listener that runs `action` the first time that it hears `Back`.
    void onFirstBack(std::function<void()> action) {
        // The exchange empties the action before running it, so a nested or later dispatch finds
        // nothing to do, even after the action has thrown.
        events.register_(Event::Back, {&owner, [action]() mutable {
                                           if (action) std::exchange(action, {})();
                                       }});
    }

    AppRun run;
    AppRun::Scope scope{run};
    EventDispatcher& events = EventDispatcher::getInstance();
    Object owner;
    std::string heard;
};

TEST_F(Dispatcher, CallsInOrderUntilOneReturnsTrue) {
    const Listener twice = note('a');
    events.register_(Event::Back, twice);
    events.register_(Event::Back, note('b'));
    events.register_(Event::Back, twice);
    EXPECT_FALSE(events.dispatch(Event::Back));
    EXPECT_EQ(heard, "aba");

    events.unregister(Event::Back, twice);
    events.unregister(Event::Pause, twice);
    events.register_(Event::Back, {&owner, [] { return true; }});
    events.register_(Event::Back, note('c'));
    // One unregister takes away just the first of the two equal entries: a b a becomes b a. The
    // listener that returns true then keeps c from hearing.
    EXPECT_EQ(send(), "ba");
    EXPECT_TRUE(events.dispatch(Event::Back));
}

TEST_F(Dispatcher, ChangesTakeEffectAfterTheDispatch) {
    const Listener leaving = note('l');
    const Listener fleeting = note('f');
    onFirstBack([&] {
        events.register_(Event::Back, note('n'));
        events.unregister(Event::Back, leaving);
        EXPECT_FALSE(events.isRegistered(Event::Back, leaving));
        events.register_(Event::Back, fleeting);
        events.unregister(Event::Back, fleeting);
    });
    events.register_(Event::Back, leaving);
    // l was unregistered but is still called, while n has to wait for the next dispatch.
    EXPECT_EQ(send(), "l");
    EXPECT_EQ(send(), "n");
}

TEST_F(Dispatcher, ANestedDispatchActivatesAndRemovesNothing) {
    Registration leaving(Event::Back, note('l'));
    Registration removed(Event::Pause, note('r'));
    onFirstBack([&] {
        events.register_(Event::Back, note('n'));
        leaving.off();
        removed.off();
        events.dispatch(Event::Pause);
        events.register_(Event::Back, note('m'));
    });
    leaving.on();
    removed.on();
    events.register_(Event::Pause, note('p'));
    // r was switched off before the inner dispatch began and stays silent; l was there when the
    // outer one began. The inner one's end must not tidy the list that the outer one is still
    // walking.
    EXPECT_EQ(send(), "pl");
    EXPECT_EQ(send(), "nm");
}

TEST_F(Dispatcher, WhatIsDestroyedDuringADispatchHearsNoMore) {
    auto object = makeOwned<Object>();
    auto registration = std::make_unique<Registration>(Event::Back, note('r'));
    onFirstBack([&] {
        object.reset();
        registration.reset();
    });
    events.register_(Event::Back, {object.get(), [&] { heard += 'o'; }});
    registration->on();
    // Unlike off(), the end of the owner or of the Registration silences a listener at once, even
    // within the running dispatch.
    EXPECT_EQ(send(), "");
}

TEST_F(Dispatcher, ARegistrationCountsOnceAndCanComeBackInTheSameDispatch) {
    Registration keys(Event::Back, note('k'));
    keys.on();
    keys.on();
    onFirstBack([&] {
        keys.off();
        keys.on();
    });
    EXPECT_EQ(send(), "k");
    EXPECT_EQ(send(), "k");
    keys.off();
    keys.off();
    EXPECT_EQ(send(), "");
}

TEST_F(Dispatcher, RecoversFromAListenerThatThrows) {
    onFirstBack([] { throw std::runtime_error("broken"); });
    EXPECT_THROW(send(), std::runtime_error);
    events.register_(Event::Back, note('a'));
    // If the throw left the dispatcher believing that it was still busy, this new listener would
    // go on waiting for that dispatch to end.
    EXPECT_EQ(send(), "a");
}

TEST_F(Dispatcher, MayBeReleasedByAListener) {
    Registration later(Event::Back, note('l'));
    onFirstBack(&EventDispatcher::releaseInstance);
    later.on();
    EXPECT_EQ(send(), "");
    EXPECT_FALSE(later.isOn());
}

TEST_F(Dispatcher, CarriesValuesOnItsOwnAndOnUserEvents) {
    const auto first = events.getUserEvent<int>();
    EXPECT_EQ(first.key, EventKey(11));
    EXPECT_EQ(events.getUserEvent<>().key, EventKey(12));

    int sum = 0;
    events.register_(first, {&owner, [&](int value) { sum += value; }});
    events.register_(Event::Call, {&owner, [&](const CallMessage& message) {
                                       if (const int* value = message.as<int>()) sum += *value;
                                   }});
    events.dispatch(first, 1);
    events.dispatch(Event::Call, {"number", 10});
    events.dispatch(Event::Call, {"flag", true});
    events.dispatch(Event::Call, {"nothing"});
    // 1 + 10: a bool is not read as an int, and a message without a value yields null.
    EXPECT_EQ(sum, 11);
}

}  // namespace
}  // namespace xq
