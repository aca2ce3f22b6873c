/*
 * Pins down what an event does when its subscribers change under it: handlers added, removed or
 * cleared during a raise, connections that outlive the event, and a component destroyed while it
 * listens. Handlers count or log their calls through captured references, and the tests compare
 * that record after each stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

using namespace engine;

TEST(Event, SubscribeAndUnsubscribeDuringARaise)
{
    Event<int> e;
    std::vector<std::string> calls;
    Connection second;
    Connection late;
    Connection first = e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Disconnect(); // removed during the raise: not called
        late = e.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    // Without this the second raise would also log "first 2" and subscribe yet another handler.
    first.Disconnect();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late 2"})); // added during the raise: called next time
}

TEST(Event, ConnectionAndEventMayDieInEitherOrder)
{
    int n = 0;
    Connection c;
    {
        Event<> e;
        c = e.Subscribe([&] { ++n; });
        e.Raise();
        {
            // Leaving the block drops this subscription, so the next raise adds 1 and not 11, and
            // n ends at 2.
            Connection scoped = e.Subscribe([&] { n += 10; });
        }
        e.Raise();
    }
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(c.IsConnected());
    c.Disconnect(); // the event is gone: harmless
}

TEST(Event, NestedRaiseAndClear)
{
    Event<> e;
    int depth = 0, calls = 0;
    Connection a = e.Subscribe([&] {
        ++calls;
        // Only the outermost call raises again; without the depth check the handler would recurse
        // without end, since Clear comes after the raise.
        if (depth++ == 0)
            e.Raise();
        e.Clear();
    });
    Connection b = e.Subscribe([&] { ++calls; });
    e.Raise();
    // a, nested a (which clears), then b is skipped in the outer raise.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(e.HasSubscribers());
}

namespace {
Event<> g_ping;
class Listener : public Component {
public:
    // Must be set before a raise, as the handler dereferences it unchecked; the test does so
    // inside its BuildScope.
    int* hits = nullptr;
    void Awake() override
    {
        Listen(g_ping, [this] { ++*hits; });
    }
};
} // namespace

TEST(Event, ADestroyedSubscriberIsNeverCalled)
{
    Application app;
    int hits = 0;
    GameObject* go = GameObject::Create("listener");
    {
        BuildScope build;
        go->AddComponent<Listener>()->hits = &hits;
    }
    g_ping.Raise();
    Destroy(go);
    g_ping.Raise(); // before the end of the frame frees it
    app.Step();
    g_ping.Raise();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(g_ping.HasSubscribers());
}
