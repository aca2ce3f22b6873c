/*
 * Runs track objects, coins, letter items and effects through a stepped Application at 30 and 60
 * frames per second, so that a result which depends on the frame step shows up in one of the two
 * runs. The fixture builds templates, registers them in the pool "Default", sets up a straight
 * track and names a player. The tests then take objects from the pool, place them in track
 * coordinates and step the app. The item list and the player pointer are static and pooled objects
 * are reused, so several tests check what is left over from an earlier use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/object/EffectManager.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/PlatformPoolRegister.hpp"

using namespace engine;
using namespace zib;

namespace {

// A runner cut down to the two overrides of ITrackPlayer: a constant speed of 10 and a gold pocket
// flag that a test flips between steps.
class Player final : public ZibInGameObject, public ITrackPlayer {
public:
    bool goldPocket = false;
    float GetTrackMoveSpeed() const override { return 10.0f; }
    bool IsInGoldPocket() const override { return goldPocket; }
};

// Counts as a moving obstacle whatever its type; the kinds test gives it the type OldBus and looks
// it up through a child collider.
class MovingCar final : public ZibInGameObject {
public:
    bool IsMovingObstacle() const override { return true; }
};

// Makes one app step last 1/fps seconds, so tests turn seconds into steps by multiplying with fps.
AppOptions Fps(int fps)
{
    AppOptions o;
    o.fps = fps;
    return o;
}

// A long straight track in the pool "Default" with a coin, an obstacle and a letter item as templates.
class TrackObjects : public ::testing::TestWithParam<int> {
protected:
    TrackObjects() : app(Fps(GetParam()))
    {
        pool = ObjectPool::Create("Default");
        GameObject* templates = GameObject::Create("Templates");
        for (const char* name : {"start", "ground_01", "ground_hanok", "ground_village", "ground_end"}) {
            auto* line = GameObject::Create(name, templates->transform())->AddComponent<PlatformNodeLine>();
            // Two points with equal normals give a straight line along z, so track and world
            // coordinates agree here and the tests can compare both with the same numbers.
            line->controls = {Vector3::zero(), {0, 0, 1000}};
            line->normals = {Vector3::up(), Vector3::up()};
        }
        GameObject* coin = GameObject::Create("Coin", templates->transform());
        coin->AddComponent<ZibInGameItem>()->m_type = ZibInGameObject::TYPE::Coin;
        GameObject* hurdle = GameObject::Create("JumpObstacle", templates->transform());
        hurdle->AddComponent<ZibInGameObject>()->m_type = ZibInGameObject::TYPE::JumpObstacle;
        hurdle->AddComponent<Rigidbody>();
        // The collider sits on a child, which is why the respawn check searches with
        // GetComponentInChildren.
        GameObject::Create("Box", hurdle->transform())->AddComponent<BoxCollider>();
        GameObject* letters = GameObject::Create("Alphabet", templates->transform());
        letters->AddComponent<ZibInGameItemAlphabet>()->m_type = ZibInGameObject::TYPE::DailyItem;
        for (char c = 'A'; c <= 'Z'; ++c)
            GameObject::Create(std::string("Alphabet_") + c, letters->transform());
        // Added last, when all templates already hang below this object: nothing else in the
        // fixture hands them to the pool.
        templates->AddComponent<PlatformPoolRegister>();

        GameObject* go = GameObject::Create("DynamicPlatform");
        auto* builder = go->AddComponent<PlatformBuilder>();
        track = go->AddComponent<DynamicPlatform>();
        track->m_builder = builder;
        // Tests call TheOldest() before the first step, so the track must have a piece by the time
        // the fixture is built.
        track->Init(false);
        player = GameObject::Create("Runner")->AddComponent<Player>();
        ZibInGameObject::SetPlayer(player);
    }
    // Runs before the member app is destroyed, so the static player pointer is cleared while the
    // player still exists and does not carry over into the next test.
    ~TrackObjects() override { ZibInGameObject::SetPlayer(nullptr); }

    // Takes an object from the pool as a child of the oldest track piece and places it at pos in
    // track coordinates. A failed spawn is recorded as a test failure and gives null; an object
    // without a T gives null too and stays unplaced.
    template <class T = ZibInGameObject>
    T* Spawn(const char* name, Vector3 pos)
    {
        GameObject* go = pool->Spawn(name, track->TheOldest()->transform());
        EXPECT_NE(go, nullptr) << name;
        T* obj = go ? go->GetComponent<T>() : nullptr;
        if (obj)
            ZibInGameObject::UpdateTransform(go->transform(), pos, true);
        return obj;
    }

    // Constructed before the fixture's body creates its first object. The pointers below do not
    // own what they point to.
    Application app;
    ObjectPool* pool = nullptr;
    DynamicPlatform* track = nullptr;
    Player* player = nullptr;
};

TEST_P(TrackObjects, KinematicMotionInTrackCoordinates)
{
    ZibInGameObject* obj = Spawn("JumpObstacle", {0, 0, 100});
    // The force acts as a steady velocity: 20 up and 10 along z per second take the object from
    // (0, 0, 100) to (0, 10, 105) in 0.5 s.
    obj->AddForce({0, 20, 10});
    const int fps = GetParam();
    struct Row {
        double seconds;
        Vector3 pos;
    };
    double elapsed = 0.0;
    for (Row row : {Row{0.5, {0, 10, 105}}, Row{1.0, {0, 20, 110}}, Row{2.0, {0, 40, 120}}}) {
        // Steps only the time since the previous row, rounded to whole frames: from 0.5 s to 1.0 s
        // at 30 fps is 15 steps.
        app.Step(static_cast<int>((row.seconds - elapsed) * fps + 0.5));
        elapsed = row.seconds;
        EXPECT_LT((obj->platformPos - row.pos).magnitude(), 1e-3f) << "after " << row.seconds << " s at " << fps;
        EXPECT_LT((obj->transform()->position() - row.pos).magnitude(), 1e-2f);
    }
    // Off the track it parks at the offset.
    EXPECT_FALSE(ZibInGameObject::UpdateTransform(obj->transform(), {1, 2, 5000}, true));
    EXPECT_LT((obj->transform()->position() - (ZibInGameObject::andromeda + Vector3(1, 2, 5000))).magnitude(), 1e-2f);
    // The requested track position is kept even though no piece covers it; only the transform goes
    // elsewhere.
    EXPECT_EQ(obj->platformPos, Vector3(1, 2, 5000));
}

TEST_P(TrackObjects, GoldPocketClearsEveryKindedObject)
{
    ZibInGameObject* hurdle = Spawn("JumpObstacle", {0, 0, 50});
    ZibInGameItem* coin = Spawn<ZibInGameItem>("Coin", {1, 1, 60});
    app.Step();
    // Set after one normal step, so both objects have lived through a frame outside the pocket.
    // The next step has to return them to the pool.
    player->goldPocket = true;
    app.Step();
    EXPECT_FALSE(ObjectPool::IsSpawned(hurdle->gameObject()));
    EXPECT_FALSE(ObjectPool::IsSpawned(coin->gameObject()));
    EXPECT_TRUE(ObjectPool::IsSpawned(track->TheOldest()->gameObject())) << "pieces have no kind";
    EXPECT_TRUE(player->gameObject()->activeSelf());
}

TEST_P(TrackObjects, PickedCoinShrinksOutAndComesBackWhole)
{
    ZibInGameItem* coin = Spawn<ZibInGameItem>("Coin", {0, 1, 30});
    ASSERT_TRUE(ZibInGameItem::IsListed(coin));
    coin->StartDisappear();
    const int fps = GetParam();
    // Gives 1 step at 30 fps and 2 at 60, so both runs stop at the same moment, with the scale
    // down to about 0.667.
    const int steps = fps / 30; // one thirtieth of a second: a third of the way out
    app.Step(steps);
    EXPECT_NEAR(coin->transform()->localScale().x, 1.0f - 10.0f / 30.0f, 1e-3f);
    app.Step(fps / 10); // past 0.1 s
    EXPECT_FALSE(ObjectPool::IsSpawned(coin->gameObject()));
    EXPECT_FALSE(ZibInGameItem::IsListed(coin));

    ZibInGameItem* again = Spawn<ZibInGameItem>("Coin", {0, 1, 40});
    // It has to be the same instance, or the checks below would look at a fresh coin and prove
    // nothing about the reset.
    ASSERT_EQ(again, coin);
    EXPECT_EQ(again->transform()->localScale(), Vector3::one());
    EXPECT_EQ(again->disappearTimer, 0.0f);
    EXPECT_EQ(again->m_magnetizedTarget.get(), nullptr);
    EXPECT_EQ(ZibInGameItem::LiveItemCount(), 1u);
}

// The pickup walk while a pickup spawns items (the jetpack trail) and despawns others.
TEST_P(TrackObjects, ItemWalkSurvivesSpawnsAndDespawns)
{
    std::vector<ZibInGameItem*> coins;
    for (int i = 0; i < 5; ++i)
        coins.push_back(Spawn<ZibInGameItem>("Coin", {0, 1, 20.0f + 5.0f * static_cast<float>(i)}));
    std::vector<ZibInGameItem*> visited;
    // coins[0] has been visited when it is despawned, so it stays in the result; coins[3] has not,
    // so the walk must skip it. The 20 coins spawned on the way are live but must not be visited
    // in this walk.
    ZibInGameItem::ForEachItem([&](ZibInGameItem& item) {
        visited.push_back(&item);
        if (&item == coins[1]) {
            for (int k = 0; k < 20; ++k)
                Spawn<ZibInGameItem>("Coin", {0, 1, 80.0f + static_cast<float>(k)});
            coins[3]->Despawn();
            coins[0]->Despawn();
        }
    });
    EXPECT_EQ(visited, (std::vector<ZibInGameItem*>{coins[0], coins[1], coins[2], coins[4]}));
    // 5 + 20 - 2 = 23. The new coins take part from the next walk on.
    EXPECT_EQ(ZibInGameItem::LiveItemCount(), 23u);
    size_t n = 0;
    ZibInGameItem::ForEachItem([&](ZibInGameItem& item) {
        ++n;
        EXPECT_TRUE(item.gameObject()->activeInHierarchy());
    });
    EXPECT_EQ(n, 23u);
}

TEST_P(TrackObjects, KindsLettersAndPoolHandOver)
{
    GameObject* bus = GameObject::Create("BusRoot");
    bus->AddComponent<MovingCar>()->m_type = ZibInGameObject::TYPE::OldBus;
    // The collider's own object has no kind, so GetType has to find it on the parent, and it
    // reports OldBus as Bus.
    BoxCollider* car = GameObject::Create("Car", bus->transform())->AddComponent<BoxCollider>();
    EXPECT_EQ(ZibInGameObject::GetType(car), ZibInGameObject::TYPE::Bus);
    EXPECT_EQ(ZibInGameObject::GetType(player), ZibInGameObject::TYPE::None);
    EXPECT_EQ(ZibInGameObject::GetType(nullptr), ZibInGameObject::TYPE::None);

    auto* letters = Spawn<ZibInGameItemAlphabet>("Alphabet", {0, 1, 20});
    // A lower-case letter selects the upper-case child. A character without a child, like the "?"
    // below, hides the letter shown before.
    letters->SetLetter("k");
    int shown = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (letters->transform()->Find(std::string("Alphabet_") + c)->gameObject()->activeSelf())
            ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(letters->transform()->Find("Alphabet_K")->gameObject()->activeSelf());
    letters->SetLetter("?");
    EXPECT_FALSE(letters->transform()->Find("Alphabet_K")->gameObject()->activeSelf());

    // Blown away, then respawned: solid, kinematic, still, at a zero local pose.
    ZibInGameObject* hurdle = Spawn("JumpObstacle", {0, 0, 50});
    track->Blowup(hurdle->transform()->position(), 5.0f, 100.0f, 0.2f);
    // Long enough for the blown object to return to the pool, so the next spawn hands out the same
    // one with the changes of the blow-up to undo.
    app.StepSeconds(0.3);
    ASSERT_FALSE(ObjectPool::IsSpawned(hurdle->gameObject()));
    // Spawned without a parent or a placement, unlike Spawn(), so the zero local position comes
    // from the pool's hand-over alone.
    GameObject* again = pool->Spawn("JumpObstacle");
    ASSERT_EQ(again, hurdle->gameObject());
    EXPECT_FALSE(again->GetComponentInChildren<BoxCollider>()->isTrigger());
    EXPECT_TRUE(again->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(again->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
    // This flag is separate from the Rigidbody's: after a respawn the body is kinematic while the
    // object's own flag is false.
    EXPECT_FALSE(hurdle->isKinematic);
    EXPECT_FALSE(hurdle->destroying);
    EXPECT_EQ(again->transform()->localPosition(), Vector3::zero());
}

// A magnetised coin reaches the runner's point within 0.5 s; an effect follows its target; a timed effect goes
// back to the pool "Effect" on time.
TEST_P(TrackObjects, MagnetAndEffects)
{
    ZibInGameItem* coin = Spawn<ZibInGameItem>("Coin", {1, 1, 30});
    Transform* target = GameObject::Create("Magnet")->transform();
    target->SetPosition({0, 2, 20});
    // The coin aims at the target's position plus this offset: (0, 2, 20) + (0, 0.5, 0) = (0, 2.5,
    // 20).
    coin->SetMagnetized(target, {0, 0.5f, 0});
    app.StepSeconds(0.25);
    const float halfway = (coin->transform()->position() - Vector3(0, 2.5f, 20)).magnitude();
    // Still on its way after 0.25 s, so the pull is a movement and not a jump.
    EXPECT_GT(halfway, 0.01f);
    app.StepSeconds(0.3);
    EXPECT_LT((coin->transform()->position() - Vector3(0, 2.5f, 20)).magnitude(), 1e-3f);

    ObjectPool* effects = ObjectPool::Create("Effect");
    GameObject* spark = GameObject::Create("Spark");
    spark->AddComponent<ZibInGameEffect>();
    effects->CreateTemplatePool(spark);
    spark->SetActive(false);
    EffectManager* manager = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    ASSERT_EQ(EffectManager::Instance(), manager);
    // The effect lives for 0.5 s; the single step and the 0.6 s below outlast that.
    GameObject* fx = manager->Spawn("Spark", 0.5f);
    ASSERT_NE(fx, nullptr);
    auto* follow = fx->GetComponent<ZibInGameEffect>();
    follow->target = target;
    follow->offset = {0, 1, 0};
    // Moved after the effect was attached: one step must bring it to (2, 2, 40) + (0, 1, 0) = (2,
    // 3, 40) with no lag.
    target->SetPosition({2, 2, 40});
    app.Step();
    EXPECT_LT((fx->transform()->position() - Vector3(2, 3, 40)).magnitude(), 1e-4f);
    app.StepSeconds(0.6);
    EXPECT_FALSE(ObjectPool::IsSpawned(fx));
    EXPECT_EQ(manager->Spawn("Missing", 0.0f), nullptr);
}

// Both rates divide evenly by 30 and by 10, which the step counts of the coin test rely on.
INSTANTIATE_TEST_SUITE_P(FrameSteps, TrackObjects, ::testing::Values(30, 60));

} // namespace
