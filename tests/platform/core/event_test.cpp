/*
 * Checks that an event calls its listeners in order with the given argument, and that a listener
 * may change the list while it is being called. Each invoke works through the listeners present
 * when it began; additions and removals count from the next one.
 */
#include "platform/core/event.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;

TEST(EventTest, ListenersRunAtOnceInTheOrderAdded) {
    Event<> started;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) started.AddListener([&order, i] { order.push_back(i); });
    EXPECT_EQ(started.listenerCount(), 3u);
    started.Invoke();
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
    started.RemoveAllListeners();
    started.Invoke();
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
}

TEST(EventTest, OneArgumentReachesEveryListener) {
    Event<bool> ended;
    std::vector<std::string> heard;
    ended.AddListener([&](bool won) { heard.push_back(won ? "first won" : "first lost"); });
    ended.AddListener([&](bool won) { heard.push_back(won ? "second won" : "second lost"); });
    ended.Invoke(true);
    ended.Invoke(false);
    EXPECT_THAT(heard, ElementsAre("first won", "second won", "first lost", "second lost"));

    Event<const std::string&> named;
    std::string got;
    named.AddListener([&](const std::string& name) { got = name; });
    named.Invoke("level-1");
    EXPECT_EQ(got, "level-1");
}

TEST(EventTest, ListenerAddedOrClearedDuringInvokeTakesEffectFromTheNextInvoke) {
    struct Context {
        Event<int> event;
        std::vector<std::string> heard;
        int total = 0;
    } c;
    // Small listeners: the running one keeps using what it captured after it has added more.
    c.event.AddListener([&c](int x) {
        // Adding several listeners makes it likely that the event's storage grows while this one
        // runs. The captured reference is used again afterwards, so it must survive that.
        for (int i = 0; i < 8; ++i)
            c.event.AddListener([&c](int y) { c.heard.push_back("added " + std::to_string(y)); });
        c.total += x;
    });
    c.event.AddListener([&c](int x) {
        c.heard.push_back("second " + std::to_string(x));
        c.total += x;
    });
    c.event.Invoke(1);
    EXPECT_EQ(c.total, 2);
    EXPECT_THAT(c.heard, ElementsAre("second 1"));
    EXPECT_EQ(c.event.listenerCount(), 10u);
    // The ten listeners present now run and eight more join unheard. The total grows by 2 + 2 to
    // 6.
    c.event.Invoke(2);
    EXPECT_EQ(c.total, 6);
    EXPECT_EQ(c.heard.size(), 1u + 1u + 8u);

    Event<> clearing;
    int calls = 0;
    clearing.AddListener([&] {
        ++calls;
        clearing.RemoveAllListeners();
    });
    clearing.AddListener([&] { ++calls; });
    clearing.Invoke();
    clearing.Invoke();
    // The second listener still runs in the invoke that cleared the list, and the next invoke
    // finds nobody.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(clearing.listenerCount(), 0u);
}

}  // namespace
}  // namespace engine
