/*
 * Checks that a scoped subscription keeps its handler attached for exactly as long as it is held.
 * Handlers push strings into a local list, so the list shows who was called and in which order.
 * The cases cover reset, scope end, move, assignment, an event that dies first, and a reset made
 * from inside a running dispatch.
 */
#include "platform/core/Event.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

TEST(EventSubscription, TheHandlerRunsUntilTheSubscriptionGoes)
{
    Event<int> event;
    std::vector<std::string> calls;
    {
        const EventSubscription first = event.SubscribeScoped([&](int _Value) { calls.push_back("first " + std::to_string(_Value)); });
        EventSubscription second = event.SubscribeScoped([&](int _Value) { calls.push_back("second " + std::to_string(_Value)); });
        event.Invoke(1);
        second.Reset();
        EXPECT_FALSE(second);
        event.Invoke(2);
    }
    // Both subscriptions are over by now, one by Reset and one by leaving the scope, so 3 reaches
    // nobody.
    event.Invoke(3);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "first 2"));
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventSubscription, AMoveKeepsTheHandlerAndAnAssignmentEndsTheOneHeldBefore)
{
    Event<> event;
    std::vector<std::string> calls;
    EventSubscription held = event.SubscribeScoped([&] { calls.push_back("a"); });
    EventSubscription moved = std::move(held);
    EXPECT_FALSE(held);
    EXPECT_TRUE(moved);
    event.Invoke();
    // The new handler is subscribed first, then the assignment drops the old one, so the count
    // ends at 1 and "a" isn't called again.
    moved = event.SubscribeScoped([&] { calls.push_back("b"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("a", "b"));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventSubscription, ASubscriptionMayOutliveItsEvent)
{
    EventSubscription subscription;
    {
        Event<> event;
        subscription = event.SubscribeScoped([] {});
        EXPECT_TRUE(subscription);
    }
    // The subscription notices that its event is gone and reads as empty.
    EXPECT_FALSE(subscription);
    subscription.Reset(); // and going later does nothing either
}

TEST(EventSubscription, AHandlerEndedDuringADispatchStillRunsInItButNotAfter)
{
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference and resets it while the
    // event is dispatching.
    EventSubscription second;
    const EventSubscription first = event.SubscribeScoped([&] {
        calls.push_back("first");
        second.Reset();
    });
    second = event.SubscribeScoped([&] { calls.push_back("second"); });
    // The first dispatch still reaches the second handler after its reset; the second dispatch
    // doesn't.
    event.Invoke();
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "second", "first"));
}
