/*
 * Checks how an Event delivers a raise to its handlers: their order, double subscription, changes
 * to the list while a raise is running, and either side dying first. The tests keep their
 * Subscription handles in variables because a handle that dies takes its handler with it, and they
 * record calls for comparison afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Event.hpp"

using namespace bf;

TEST(Events, DeliverInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Event<int> e;
    std::vector<std::string> got;
    auto h = [&](int v) { got.push_back("h" + std::to_string(v)); };
    Subscription a = e.Subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    Subscription b = e.Subscribe(h);
    Subscription c = e.Subscribe(h);
    e.Raise(1);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "h1", "h1"}));
}

TEST(Events, UnsubscribingDuringRaiseSkipsRemovedAndKeepsOthers) {
    Event<> e;
    std::vector<int> got;
    // Optionals captured by reference let the first handler reach handles that are assigned only
    // after its lambda exists; they must be filled before Raise.
    std::optional<Subscription> first, second, third;
    first = e.Subscribe([&] {
        got.push_back(1);
        first->Reset();   // itself
        third->Reset();   // one that has not run yet
    });
    second = e.Subscribe([&] { got.push_back(2); });
    third = e.Subscribe([&] { got.push_back(3); });
    Subscription late;
    Subscription adder = e.Subscribe([&] {
        if (!late.Connected()) late = e.Subscribe([&] { got.push_back(5); });  // first hears the next raise
        got.push_back(4);
    });
    e.Raise();
    EXPECT_EQ(got, (std::vector<int>{1, 2, 4}));
    got.clear();
    e.Raise();
    // Handlers 1 and 3 stay removed, and 5 comes last because it subscribed last.
    EXPECT_EQ(got, (std::vector<int>{2, 4, 5}));
}

TEST(Events, DestroyedListenerIsNeverCalled) {
    Event<int> e;
    int calls = 0;
    struct Listener {
        Subscription sub;
        int* calls;
    };
    auto listener = std::make_unique<Listener>();
    listener->calls = &calls;
    listener->sub = e.Subscribe([l = listener.get()](int) { ++*l->calls; });
    e.Raise(1);
    // Destroying the listener destroys its sub member, which unsubscribes; otherwise the next
    // raise would go through the dangling l.
    listener.reset();
    e.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Events, SubscriptionOutlivingItsEventIsInert) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
        EXPECT_TRUE(s.Connected());
    }
    EXPECT_FALSE(s.Connected());
    s.Reset();
}
