/*
 * Checks how bus cars link into a train, how links end, and how the destruction of a car passes to
 * the one behind it. The cars come from a pool, so a link must outlast neither a despawn nor the
 * reuse of the same instance. The last test covers the coins on a roof and the way from a child
 * transform back to its bus.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/obstacle/Bus.hpp"

using namespace zib;
using namespace engine;

namespace {

// A pool "Default" with a bus car and a coin, no track: the train rules stand alone.
class BusTrain : public ::testing::Test {
protected:
    BusTrain()
    {
        pool = ObjectPool::Create("Default");
        GameObject* templates = GameObject::Create("Templates");
        GameObject* car = GameObject::Create("Bus.Old", templates->transform());
        car->AddComponent<Bus>()->m_type = ZibInGameObjectType::OldBus;
        GameObject* head = GameObject::Create("BusHead", templates->transform());
        head->AddComponent<Bus>();
        GameObject::Create("Coin", templates->transform());
        EXPECT_TRUE(pool->CreateTemplatePool(car));
        EXPECT_TRUE(pool->CreateTemplatePool(head));
        // Child 2 is the coin, created after the two cars; another template created before it
        // would shift the index.
        EXPECT_TRUE(pool->CreateTemplatePool(templates->transform()->GetChild(2)->gameObject()));
        templates->SetActive(false);
        track = GameObject::Create("Track")->transform();
    }
    Bus* Car(const char* name = "Bus.Old")
    {
        GameObject* go = pool->Spawn(name, track);
        EXPECT_NE(go, nullptr);
        Bus* bus = go->GetComponent<Bus>();
        bus->busType = name;
        return bus;
    }

    Application app;
    ObjectPool* pool = nullptr;
    Transform* track = nullptr;
};

} // namespace

TEST_F(BusTrain, LinkMakesATrainAndNeverALoop)
{
    Bus* a = Car();
    Bus* b = Car();
    Bus* c = Car();
    a->m_pos = {1.0f, 0.0f, 100.0f};
    b->Link(a);
    c->Link(b);
    EXPECT_EQ(b->prev(), a);
    EXPECT_EQ(a->next(), b);
    EXPECT_EQ(b->m_pos.x, 1.0f) << "the follower takes its leader's lane";
    EXPECT_EQ(a->GetTheLast(), c);
    // Neither itself nor a car of its own train can lead it.
    a->Link(a);
    // c is the tail of the train that a leads, so this link would close a ring and GetTheLast()
    // would find no end.
    a->Link(c);
    EXPECT_EQ(a->prev(), nullptr);
    EXPECT_EQ(a->GetTheLast(), c);
    // Unlinking the middle car cuts both of its links; c is not joined to a, so three single cars
    // remain.
    b->UnLink();
    EXPECT_EQ(a->next(), nullptr);
    EXPECT_EQ(c->prev(), nullptr);
    EXPECT_EQ(a->GetTheLast(), a);
}

TEST_F(BusTrain, ADespawnedLeaderIsNoLeader)
{
    Bus* a = Car();
    Bus* b = Car();
    b->Link(a);
    pool->Despawn(a->gameObject());
    EXPECT_EQ(b->prev(), nullptr);
    // The pool hands the same car out again: the old link does not come back with it.
    Bus* again = Car();
    EXPECT_EQ(again, a);
    // The leader's address is valid and in use again, so the link must have been dropped and not
    // merely hidden while the car was in the pool.
    EXPECT_EQ(b->prev(), nullptr);
    EXPECT_EQ(again->next(), nullptr);
}

TEST_F(BusTrain, DestroyingALeaderTakesItsFollowerLater)
{
    Bus* a = Car();
    Bus* b = Car();
    b->Link(a);
    a->StartDestroying();
    app.Step(); // the car's frame hands its follower over
    EXPECT_TRUE(b->destroying);
    EXPECT_EQ(a->next(), nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(b->gameObject()));
    // With frames of 0.1 s the three steps cover 0.3 s, enough for the follower to go as well.
    static_cast<HeadlessBackend&>(app.backend()).SetDelta(0.1);
    app.Step(3);
    EXPECT_FALSE(ObjectPool::IsSpawned(b->gameObject()));
}

TEST_F(BusTrain, RoofCoinsAndFindingTheBus)
{
    Bus* a = Car();
    a->AddRoofCoins(true);
    std::vector<float> z;
    for (const auto& child : a->gameObject()->children())
        if (child->name() == "Coin(Clone)")
            z.push_back(child->transform()->localPosition().z);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_NEAR(z[0], -4.0f, 1e-5f);
    EXPECT_NEAR(z[3], 3.2f, 1e-5f);
    // The last child is a coin, so the search has to climb from it to the car. The track has no
    // bus on it or above it and gives null.
    EXPECT_EQ(Bus::CheckIfBus(a->gameObject()->children().back()->transform()), a);
    EXPECT_EQ(Bus::CheckIfBus(track), nullptr);
    Bus* head = Car("BusHead");
    head->AddRoofCoins(true);
    EXPECT_TRUE(head->gameObject()->children().empty()) << "no coins on a head car";
}
