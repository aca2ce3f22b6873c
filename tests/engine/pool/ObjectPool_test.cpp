/*
 * Tests how the object pool hands out, takes back and reuses instances, by driving a headless
 * application in fixed steps of an eighth of a second. The fixture builds two pools from three
 * templates, each carrying a component that writes its spawn and despawn callbacks into one shared
 * list. That list lives in the fixture and is reached through a global pointer, because pooled
 * copies have no link to the fixture. Tests act on a pool, step time where a delay matters, then
 * compare instance identity, parent, idle and spawned counts, and the order of the recorded
 * callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ISpawnable.hpp"
#include "engine/pool/ObjectPool.hpp"

using namespace engine;

namespace {

// Points at the running fixture's list and is null outside a fixture's lifetime, when probes
// record nothing.
std::vector<std::string>* g_calls = nullptr;

// Writes "<object>.Spawned" / "<object>.Despawned" and counts its wake-ups.
class Probe : public Component, public ISpawnable {
public:
    // Has to be spelled out, since declaring the copy constructor below suppresses the implicit
    // default one.
    Probe() = default;
    // A copy starts its own life: the template's wake-up is not the copy's.
    Probe(const Probe& other) : Component(other), ISpawnable(other) {}
    int awakes = 0;
    int enables = 0;
    // Not carried over by the copy constructor, so a handler belongs to the one instance it was
    // set on.
    std::function<void()> onDespawned;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnSpawned() override { Note("Spawned"); }
    // Records first and runs the handler second, so a handler that despawns again is entered with
    // this call already in the list.
    void OnDespawned() override
    {
        Note("Despawned");
        if (onDespawned)
            onDespawned();
    }

private:
    // Every copy of a template shares one name, so the list tells kinds of object apart, not
    // single instances.
    void Note(const char* what)
    {
        if (g_calls)
            g_calls->push_back(gameObject()->name() + "." + what);
    }
};

AppOptions EightFps()
{
    AppOptions o;
    o.fps = 8;
    return o;
}

// Pools "Default" (road segments with a fixed child, coins) and "Effect" (sparks), with
// templates registered from active scene objects the way the track registers them.
class PoolTest : public ::testing::Test {
protected:
    // Templates are registered while active and their parent is switched off only afterwards. The
    // three preloaded coins are what the tests' idle counts start from, and the coin's scale of 2
    // lets a test see that a spawn keeps the template's scale.
    PoolTest() : app(EightFps())
    {
        g_calls = &calls;
        pool = ObjectPool::Create("Default");
        effects = ObjectPool::Create("Effect");
        GameObject* templates = GameObject::Create("Templates");
        road = Template("Road", templates);
        GameObject::Create("Anchor", road->transform());
        coin = Template("Coin", templates);
        coin->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        spark = Template("Spark", templates);
        EXPECT_TRUE(pool->CreateTemplatePool(road));
        EXPECT_TRUE(pool->CreateTemplatePool(coin, "Coin", 3));
        EXPECT_TRUE(effects->CreateTemplatePool(spark));
        templates->SetActive(false);
        track = GameObject::Create("Track")->transform();
    }
    // Members are destroyed in reverse order, so the list goes before the application. Clearing
    // the pointer first keeps a probe that outlives the list from writing into it.
    ~PoolTest() override { g_calls = nullptr; }
    static GameObject* Template(const char* name, GameObject* parent)
    {
        GameObject* t = GameObject::Create(name, parent->transform());
        t->AddComponent<Probe>();
        return t;
    }
    static Probe* ProbeOf(GameObject* go) { return go->GetComponent<Probe>(); }
    // Steps the application through s seconds of unscaled time. An eighth is exact in binary, so
    // 0.375 gives 3 steps with no rounding; a value that is not a multiple of 0.125 is cut down to
    // whole steps. The unchecked cast requires the headless backend.
    void Seconds(float s)
    {
        static_cast<HeadlessBackend&>(app.backend()).SetDelta(0.125);
        app.Step(static_cast<int>(s / 0.125f));
    }

    // Declared first, so it is built before and destroyed after everything else here. The raw
    // pointers below do not own their objects.
    Application app;
    std::vector<std::string> calls;
    ObjectPool* pool = nullptr;
    ObjectPool* effects = nullptr;
    GameObject* road = nullptr;
    GameObject* coin = nullptr;
    GameObject* spark = nullptr;
    Transform* track = nullptr;
};

} // namespace

TEST_F(PoolTest, PoolsAreFoundByName)
{
    EXPECT_EQ(ObjectPool::Find("Default"), pool);
    EXPECT_EQ(ObjectPool::Find("Effect"), effects);
    EXPECT_EQ(ObjectPool::Find("Nope"), nullptr);
    // The lookup on the next line runs without a frame in between, so the pool's name has to be
    // released by the destroy itself.
    Destroy(effects->gameObject());
    EXPECT_EQ(ObjectPool::Find("Effect"), nullptr);
}

TEST_F(PoolTest, SpawnPlacesAndWakesTheInstanceAndDespawnParksIt)
{
    // Preloaded copies sleep until spawned.
    EXPECT_EQ(pool->CountAvailable("Coin"), 3);
    GameObject* a = pool->Spawn("Coin", track);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Coin(Clone)");
    EXPECT_EQ(a->transform()->parent(), track);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(a->transform()->localScale() == Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(ProbeOf(a)->awakes, 1);
    EXPECT_EQ(pool->CountAvailable("Coin"), 2);
    EXPECT_EQ(pool->CountSpawned("Coin"), 1);

    // Moves and turns the coin away from the default pose, so the later check for a zero position
    // and identity rotation proves a reset.
    a->transform()->SetLocalPosition({5.0f, 1.0f, 3.0f});
    a->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    pool->Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_FALSE(ObjectPool::IsSpawned(a));

    // The oldest idle copies go first; the parked one comes back with a clean pose.
    pool->Spawn("Coin", track);
    pool->Spawn("Coin", track);
    GameObject* b = pool->Spawn("Coin", track);
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->transform()->localPosition() == Vector3::zero());
    EXPECT_TRUE(b->transform()->localRotation() == Quaternion::identity());
    EXPECT_EQ(pool->CountAvailable("Coin"), 0);
    EXPECT_EQ(calls[0], "Coin(Clone).Spawned");
    EXPECT_EQ(calls[1], "Coin(Clone).Despawned");
    // One spawn and one despawn of the first coin, then three more spawns: 1 + 1 + 3 = 5.
    EXPECT_EQ(calls.size(), 5u);
    // Without a parent it waits under the pool, active.
    GameObject* loose = effects->Spawn("Spark");
    EXPECT_EQ(loose->transform()->parent(), effects->transform());
    EXPECT_TRUE(loose->activeInHierarchy());
}

TEST_F(PoolTest, GenerationTellsAStaleHandleFromALiveOne)
{
    GameObject* a = pool->Spawn("Road", track);
    SpawnHandle first = ObjectPool::HandleOf(a);
    EXPECT_TRUE(first.IsLive());
    pool->Despawn(a);
    EXPECT_FALSE(first.IsLive());
    EXPECT_EQ(first.get(), nullptr);
    GameObject* again = pool->Spawn("Road", track); // the one idle road
    ASSERT_EQ(again, a);
    EXPECT_FALSE(first.IsLive()); // same object, a later spawn
    SpawnHandle second = ObjectPool::HandleOf(again);
    EXPECT_TRUE(second.IsLive());
    // One despawn and one respawn lie between the two handles, and together they raise the
    // generation by exactly one.
    EXPECT_EQ(second.generation, first.generation + 1);
    Destroy(again);
    EXPECT_FALSE(second.IsLive());
    // An object that never came from a pool still yields a handle, just one that is not live.
    EXPECT_FALSE(ObjectPool::HandleOf(track->gameObject()).IsLive());
}

TEST_F(PoolTest, DelayedDespawnRunsOnGameTime)
{
    GameObject* a = pool->Spawn("Coin", track);
    pool->Despawn(a, 0.5f);
    // Three steps reach 0.375 of the 0.5 delay. The two seconds at time scale 0 add nothing, so
    // the single step after them is what completes it.
    Seconds(0.375f);
    EXPECT_TRUE(ObjectPool::IsSpawned(a));
    Time::SetTimeScale(0.0f);
    Seconds(2.0f);
    EXPECT_TRUE(ObjectPool::IsSpawned(a));
    Time::SetTimeScale(1.0f);
    Seconds(0.125f);
    EXPECT_FALSE(ObjectPool::IsSpawned(a));
    EXPECT_EQ(calls.back(), "Coin(Clone).Despawned");
}

TEST_F(PoolTest, PendingDespawnIsCancelledByAnEarlierDespawnOrARespawn)
{
    // What happens between the delayed request and its due time, and whether the instance should
    // still be spawned afterwards. The callback takes the pointer by reference so that it can swap
    // in a respawned instance.
    struct Case {
        const char* label;
        std::function<void(ObjectPool&, GameObject*&)> meanwhile;
        bool liveAfterDue;
    };
    const Case cases[] = {
        {"nothing happens", [](ObjectPool&, GameObject*&) {}, false},
        {"despawned now, then respawned",
         [](ObjectPool& p, GameObject*& a) {
             p.Despawn(a);
             a = p.Spawn("Coin", nullptr);
         },
         true},
        {"despawned now only", [](ObjectPool& p, GameObject*& a) { p.Despawn(a); }, false},
        {"a later, longer request", [](ObjectPool& p, GameObject*& a) { p.Despawn(a, 5.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A pool of its own with one instance, so a respawn is that instance again.
        ObjectPool* own = ObjectPool::Create(std::string("Case ") + c.label);
        own->CreateTemplatePool(coin, "Coin");
        GameObject* a = own->Spawn("Coin", track);
        own->Despawn(a, 0.5f);
        own->Despawn(a, 0.5f); // asked twice, as a blow-up does once per collider
        // The request is due at 0.5. This stops at 0.25, and the later wait runs on to 0.75, past
        // the due time but far short of the 5.25 at which the longer request would fall due, so
        // the earlier request must win.
        Seconds(0.25f);
        GameObject* current = a;
        c.meanwhile(*own, current);
        EXPECT_EQ(current, a);
        // Counted after the callback and compared as a difference, because the list keeps growing
        // from case to case. Two identical requests may add one despawn at most.
        int despawnsBefore = static_cast<int>(std::count(calls.begin(), calls.end(), "Coin(Clone).Despawned"));
        Seconds(0.5f);
        EXPECT_EQ(ObjectPool::IsSpawned(current), c.liveAfterDue);
        int despawns = static_cast<int>(std::count(calls.begin(), calls.end(), "Coin(Clone).Despawned"));
        EXPECT_LE(despawns - despawnsBefore, 1);
    }
}

TEST_F(PoolTest, DespawnTakesTheSpawnedObjectsBelowWithItEachToItsOwnPool)
{
    // One coin sits directly on the road, the other under its anchor with a spark on it, so the
    // despawn must reach nested objects and cross into the second pool.
    GameObject* p = pool->Spawn("Road", track);
    GameObject* c1 = pool->Spawn("Coin", p->transform());
    GameObject* c2 = pool->Spawn("Coin", p->transform()->Find("Anchor"));
    GameObject* fx = effects->Spawn("Spark", c2->transform());
    calls.clear();

    pool->Despawn(p);
    // In child order (the anchor comes first), each owner after what it holds.
    EXPECT_EQ(calls, (std::vector<std::string>{"Spark(Clone).Despawned", "Coin(Clone).Despawned",
                                               "Coin(Clone).Despawned", "Road(Clone).Despawned"}));
    EXPECT_EQ(c1->transform()->parent(), pool->transform());
    EXPECT_EQ(c2->transform()->parent(), pool->transform());
    EXPECT_EQ(fx->transform()->parent(), effects->transform());
    // The road keeps its own part.
    ASSERT_NE(p->transform()->Find("Anchor"), nullptr);
    EXPECT_EQ(p->transform()->Find("Anchor")->childCount(), 0);

    // A coin reused elsewhere is not reached by a later despawn of its old parent.
    GameObject* p2 = pool->Spawn("Road", track);
    ASSERT_EQ(p2, p);
    GameObject* reused = nullptr;
    // Idle copies are reused oldest first, so the untouched third coin comes out before the two
    // just parked. The loop ends on its second pass.
    while (reused != c1 && reused != c2) // past the idle coin that never was on the road
        reused = pool->Spawn("Coin", track);
    pool->Despawn(p2);
    EXPECT_TRUE(ObjectPool::IsSpawned(reused));
}

TEST_F(PoolTest, DespawnIsIdempotentAndRefusesWhatNoPoolMade)
{
    GameObject* a = pool->Spawn("Coin", track);
    calls.clear();
    pool->Despawn(a);
    pool->Despawn(a);
    pool->Despawn(a, 0.25f);
    // Runs past the 0.25 delay, so a request wrongly accepted for an already parked coin would
    // show up as a second entry.
    Seconds(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"Coin(Clone).Despawned"});

    // A despawn handler that asks again does not recurse.
    GameObject* b = pool->Spawn("Coin", track);
    // The coin is asked to despawn from inside its own despawn callback; one recorded call shows
    // the nested request is ignored.
    ProbeOf(b)->onDespawned = [&] { pool->Despawn(b); };
    calls.clear();
    pool->Despawn(b);
    EXPECT_EQ(calls.size(), 1u);

    LogCapture log;
    GameObject* stranger = GameObject::Create("Stranger", track);
    pool->Despawn(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), track);
    EXPECT_EQ(log.Count("'Stranger' did not come from a pool", LogLevel::Warning), 1);
    // Has no expectation of its own: the test passes if the call returns normally.
    pool->Despawn(nullptr);
}

TEST_F(PoolTest, UnknownNamesGiveNoneWithALogLine)
{
    LogCapture log;
    EXPECT_EQ(pool->Spawn("FX_Nothing", track), nullptr);
    EXPECT_EQ(log.Count("no template \"FX_Nothing\"", LogLevel::Warning), 1);
    // Effects live in their own pool.
    EXPECT_EQ(pool->Spawn("Spark"), nullptr);
    // A name belongs to one template per pool. A different template under a taken name is refused,
    // while repeating the same pair below succeeds.
    EXPECT_FALSE(pool->CreateTemplatePool(spark, "Coin"));
    EXPECT_EQ(log.Count("already has a template \"Coin\"", LogLevel::Error), 1);
    EXPECT_TRUE(pool->CreateTemplatePool(coin, "Coin")); // the same registration again is fine
    EXPECT_FALSE(pool->CreateTemplatePool(nullptr, "Ghost"));
}

TEST_F(PoolTest, PreloadMakesIdleCopiesThatSpawnReuses)
{
    pool->Preload("Road", 4);
    EXPECT_EQ(pool->CountAvailable("Road"), 4);
    std::vector<GameObject*> idle;
    // The preloaded coins are parked under the same pool, hence the filter by name.
    for (const auto& child : pool->gameObject()->children())
        if (child->name() == "Road(Clone)") {
            idle.push_back(child.get());
            // Woken while idle, so the first spawn sets nothing up (a run's frame allocates nothing for it);
            // still inactive and not enabled.
            EXPECT_EQ(ProbeOf(child.get())->awakes, 1);
            EXPECT_EQ(ProbeOf(child.get())->enables, 0);
            EXPECT_FALSE(child->activeSelf());
        }
    ASSERT_EQ(idle.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        GameObject* s = pool->Spawn("Road", track);
        EXPECT_NE(std::find(idle.begin(), idle.end(), s), idle.end());
        EXPECT_EQ(ProbeOf(s)->awakes, 1) << "a spawn does not wake it again";
        EXPECT_EQ(ProbeOf(s)->enables, 1);
    }
    EXPECT_EQ(pool->CountAvailable("Road"), 0);
    pool->Spawn("Road", track); // grows on demand
    EXPECT_EQ(pool->CountSpawned("Road"), 5);
    // All five roads are spawned and none is idle, yet asking for three adds nothing: the number
    // is a target for the total, spawned copies included.
    pool->Preload("Road", 3); // already more than that
    EXPECT_EQ(pool->CountAvailable("Road"), 0);
    pool->DespawnAll();
    EXPECT_EQ(pool->CountAvailable("Road"), 5);
    EXPECT_EQ(pool->CountSpawned("Road"), 0);
}

TEST_F(PoolTest, AnInstanceWhosePoolIsGoneIsDestroyedOnDespawn)
{
    GameObject* fx = effects->Spawn("Spark", track);
    SpawnHandle h = ObjectPool::HandleOf(fx);
    // The spark hangs under the track, not under its pool, so it survives this. The other pool is
    // then asked to despawn it and, with no owner to return it to, destroys it.
    Destroy(effects->gameObject());
    pool->Despawn(fx);
    EXPECT_FALSE(h.IsLive());
    EXPECT_EQ(track->childCount(), 0);
}
