/*
 * Fires rays, segments, moving spheres and overlap spheres at colliders of known size and checks
 * which are met, how far away, in what order and under which filters. Tests that compare the kinds
 * keep a table of cases with one answer per kind, and loop over the kinds with a world holding a
 * single collider. Other tests put several colliders in one world to pin down sorting, ties and
 * full buffers. The rest change the world between queries, by a move, a trigger switch or a
 * destroy, and ask again at once, since answers must follow the present state.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "PhysicsFixture.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// Put in as origin, centre or distance. Comparisons with NaN are false, so a range check written
// the wrong way round would let it through as a hit.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Lies below any real distance, so `want != kMiss` doubles as the expected return value. The exact
// float comparison holds because the constant is copied into the tables, never computed.
constexpr float kMiss = -1.0f;

// One cast and what each kind should answer (kMiss for no hit).
struct CastCase {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    float expected[4]; // box, sphere, capsule, mesh
};

// Uses the enum's value as the index, so the order of Kind and of the four columns in each table
// must stay the same; reordering one alone would silently swap the answers.
float Expected(const CastCase& c, Kind k) { return c.expected[static_cast<int>(k)]; }

} // namespace

TEST(PhysicsQueries, RaycastAgainstEachKind)
{
    // Grazing at z = 0.999: a box face is still 4 away; the round kinds are
    // met near their rim, 5 - sqrt(1 - 0.999^2) away.
    const float rim = 5.0f - std::sqrt(1.0f - 0.999f * 0.999f);
    // The near surface is at x = -1 and most rays start at x = -5, hence the 4. Direction {7, 0,
    // 0} also gives 4, because distances are in world units and not in multiples of the direction.
    // The rim value is 5 - sqrt(0.001999), about 4.955. From inside, the mesh answers 1, the way
    // from the origin to its wall at x = 1.
    const CastCase cases[] = {
        {"hit", {-5, 0, 0}, {1, 0, 0}, Mathf::Infinity, {4, 4, 4, 4}},
        {"unnormalised direction", {-5, 0, 0}, {7, 0, 0}, Mathf::Infinity, {4, 4, 4, 4}},
        {"miss above", {-5, 2.5f, 0}, {1, 0, 0}, Mathf::Infinity, {kMiss, kMiss, kMiss, kMiss}},
        {"pointing away", {-5, 0, 0}, {-1, 0, 0}, Mathf::Infinity, {kMiss, kMiss, kMiss, kMiss}},
        // Convex kinds are not hit from inside; a mesh is a two-sided surface.
        {"from inside", {0, 0, 0}, {1, 0, 0}, Mathf::Infinity, {kMiss, kMiss, kMiss, 1}},
        {"grazing inside", {-5, 0, 0.999f}, {1, 0, 0}, Mathf::Infinity, {4, rim, rim, 4}},
        {"grazing outside", {-5, 0, 1.001f}, {1, 0, 0}, Mathf::Infinity, {kMiss, kMiss, kMiss, kMiss}},
        {"ends at the surface", {-5, 0, 0}, {1, 0, 0}, 4.0f, {4, 4, 4, 4}},
        {"ends short", {-5, 0, 0}, {1, 0, 0}, 3.99f, {kMiss, kMiss, kMiss, kMiss}},
        {"zero length", {-5, 0, 0}, {1, 0, 0}, 0.0f, {kMiss, kMiss, kMiss, kMiss}},
        {"zero direction", {-5, 0, 0}, {0, 0, 0}, 10.0f, {kMiss, kMiss, kMiss, kMiss}},
        {"NaN origin", {kNaN, 0, 0}, {1, 0, 0}, 10.0f, {kMiss, kMiss, kMiss, kMiss}},
        {"NaN distance", {-5, 0, 0}, {1, 0, 0}, kNaN, {kMiss, kMiss, kMiss, kMiss}},
    };
    for (Kind kind : kAllKinds) {
        // Made anew for each kind, so the world holds one collider at a time. The cases can share
        // it because a query changes nothing.
        Application app;
        MakeCollider(kind);
        for (const CastCase& c : cases) {
            std::string label = std::string(KindName(kind)) + ": " + c.what;
            RaycastHit hit;
            bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
            float want = Expected(c, kind);
            // An assertion that ends the test, so the checks below run only when a hit was both
            // wanted and found; after an expected miss the loop moves on without reading the hit.
            ASSERT_EQ(found, want != kMiss) << label;
            if (!found)
                continue;
            EXPECT_NEAR(hit.distance, want, 2e-4f) << label;
            // Needed for the length 7 direction: -5 + 1 * 4 lands on x = -1, while the raw vector
            // would give -5 + 7 * 4 = 23.
            Vector3 dir = c.direction.normalized();
            ExpectNear(hit.point, c.origin + dir * hit.distance, 1e-4f, label);
            // The normal faces back along the ray.
            EXPECT_LT(Vector3::Dot(hit.normal, dir), 0.0f) << label;
            EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-5f) << label;
            // Stops here if the collider is empty, since the next line goes through the hit to the
            // object's name.
            ASSERT_TRUE(hit.collider) << label;
            EXPECT_EQ(hit.transform()->name(), "shape") << label;
        }
    }
}

TEST(PhysicsQueries, HeadOnHitsGiveThePointAndNormalOfTheFace)
{
    for (Kind kind : kAllKinds) {
        Application app;
        MakeCollider(kind);
        RaycastHit hit;
        // Called without a distance, so the default reach has to cover at least the 4 units to the
        // surface.
        ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit)) << KindName(kind);
        ExpectNear(hit.point, {-1, 0, 0}, 1e-4f, KindName(kind));
        ExpectNear(hit.normal, {-1, 0, 0}, 1e-4f, KindName(kind));
        // Linecast: the segment's end is included; a zero-length line hits nothing.
        EXPECT_TRUE(Physics::Linecast({-5, 0, 0}, {-1, 0, 0})) << KindName(kind);
        // This segment is 3.99 long and ends 0.01 in front of the surface, so together with the
        // line above it brackets the end of the segment.
        EXPECT_FALSE(Physics::Linecast({-5, 0, 0}, {-1.01f, 0, 0})) << KindName(kind);
        EXPECT_FALSE(Physics::Linecast({-5, 0, 0}, {-5, 0, 0})) << KindName(kind);
        // Starts 0.01 off the surface and leads away from it. A segment treated as an endless
        // line, or tried in both directions, would report a hit here.
        EXPECT_FALSE(Physics::Linecast({-1.01f, 0, 0}, {-5, 0, 0})) << KindName(kind);
    }
}

TEST(PhysicsQueries, SphereCastAgainstEachKind)
{
    // Radius 0.5. Grazing at z = 1.49: the box's vertical edge is met when the
    // centre is 0.5 from it; the round kinds when the centres are 1.5 apart.
    const float edge = 4.0f - std::sqrt(0.25f - 0.49f * 0.49f);
    // The round kinds have radius 1 and the moving sphere 0.5, which gives the 1.5. With 1.49 of
    // it used on z, sqrt(0.0299) = 0.173 is left along x, so the distance is about 4.827. The box
    // edge likewise leaves sqrt(0.0099) = 0.0995, giving about 3.900.
    const float round = 5.0f - std::sqrt(2.25f - 1.49f * 1.49f);
    // Distances are how far the centre travels, not how far the surface is: the head-on hit is 4 -
    // 0.5 = 3.5, and 3.49 is too short. In the overlapping case the centre goes from -1.2 to 0.5,
    // where the sphere touches the far wall at x = 1, hence 1.7.
    const CastCase cases[] = {
        {"hit", {-5, 0, 0}, {1, 0, 0}, Mathf::Infinity, {3.5f, 3.5f, 3.5f, 3.5f}},
        {"miss beside", {-5, 0, 1.6f}, {1, 0, 0}, Mathf::Infinity, {kMiss, kMiss, kMiss, kMiss}},
        // Overlapping at the start: convex kinds are skipped; the mesh skips
        // the face it touches and meets the far wall from inside.
        {"starts overlapping", {-1.2f, 0, 0}, {1, 0, 0}, Mathf::Infinity, {kMiss, kMiss, kMiss, 1.7f}},
        {"grazing inside", {-5, 0, 1.49f}, {1, 0, 0}, Mathf::Infinity, {edge, round, round, edge}},
        {"grazing outside", {-5, 0, 1.51f}, {1, 0, 0}, Mathf::Infinity, {kMiss, kMiss, kMiss, kMiss}},
        {"ends short", {-5, 0, 0}, {1, 0, 0}, 3.49f, {kMiss, kMiss, kMiss, kMiss}},
        {"zero length", {-5, 0, 0}, {1, 0, 0}, 0.0f, {kMiss, kMiss, kMiss, kMiss}},
    };
    for (Kind kind : kAllKinds) {
        Application app;
        MakeCollider(kind);
        for (const CastCase& c : cases) {
            std::string label = std::string(KindName(kind)) + ": " + c.what;
            RaycastHit hit;
            bool found = Physics::SphereCast(c.origin, 0.5f, c.direction, hit, c.maxDistance);
            float want = Expected(c, kind);
            ASSERT_EQ(found, want != kMiss) << label;
            if (!found)
                continue;
            EXPECT_NEAR(hit.distance, want, 2e-4f) << label;
            // The sphere touches the surface at the hit point, on the side it came from.
            Vector3 centre = c.origin + c.direction.normalized() * hit.distance;
            EXPECT_NEAR(Vector3::Distance(centre, hit.point), 0.5f, 1e-3f) << label;
            // Ties the normal to the contact: half a unit along it from the hit point must lead
            // back to the centre. This fails for a normal that is flipped or is not of unit
            // length.
            ExpectNear(hit.point + hit.normal * 0.5f, centre, 1e-3f, label);
        }
        // The loop checks point and normal only relative to the reported distance. This cast fixes
        // both in world space, so an error shared by all three can't cancel out.
        RaycastHit head;
        ASSERT_TRUE(Physics::SphereCast({-5, 0, 0}, 0.5f, {1, 0, 0}, head));
        ExpectNear(head.point, {-1, 0, 0}, 1e-4f, KindName(kind));
        ExpectNear(head.normal, {-1, 0, 0}, 1e-4f, KindName(kind));
    }
}

TEST(PhysicsQueries, OverlapSphereAgainstEachKind)
{
    struct Case {
        const char* what;
        Vector3 centre;
        float radius;
        bool expected[4];
    };
    // In the touching case -1.5 + 0.5 is exactly -1, and all these numbers are exact in binary, so
    // it tests that contact counts as overlap without help from rounding. The negative radius uses
    // a centre that does overlap at radius 0.5, so taking its absolute value would show up as a
    // hit.
    const Case cases[] = {
        {"overlapping", {-1.4f, 0, 0}, 0.5f, {true, true, true, true}},
        {"touching", {-1.5f, 0, 0}, 0.5f, {true, true, true, true}},
        {"apart", {-1.6f, 0, 0}, 0.5f, {false, false, false, false}},
        // A small sphere inside: convex kinds hold it; a mesh counts only its surface.
        {"inside", {0, 0, 0}, 0.1f, {true, true, true, false}},
        {"NaN", {kNaN, 0, 0}, 1.0f, {false, false, false, false}},
        {"negative radius", {-1.4f, 0, 0}, -1.0f, {false, false, false, false}},
    };
    for (Kind kind : kAllKinds) {
        Application app;
        MakeCollider(kind);
        for (const Case& c : cases) {
            // Has more room than the one collider needs. Where an overlap is expected, a collider
            // listed twice, say for two triangles of the mesh, would return 2 and fail.
            std::array<Ref<Collider>, 4> found;
            int n = Physics::OverlapSphere(c.centre, c.radius, found);
            EXPECT_EQ(n == 1, c.expected[static_cast<int>(kind)]) << KindName(kind) << ": " << c.what;
        }
    }
}

TEST(PhysicsQueries, LayerMaskAndTriggerSwitchApplyToEveryQuery)
{
    struct Case {
        bool inMask;
        bool trigger;
        QueryTriggerInteraction interaction;
        bool globalHitsTriggers;
        bool expected;
    };
    using Q = QueryTriggerInteraction;
    // A collider is seen if its layer is in the mask and it is either solid or a trigger that the
    // mode lets in. Collide and Ignore override the global switch both ways: Collide finds a
    // trigger with the switch off, Ignore hides one with it on. Only UseGlobal reads the switch. A
    // trigger outside the mask stays hidden even with Collide.
    const Case cases[] = {
        {true, false, Q::UseGlobal, true, true},   {false, false, Q::UseGlobal, true, false},
        {true, true, Q::UseGlobal, true, true},    {true, true, Q::UseGlobal, false, false},
        {true, true, Q::Ignore, true, false},      {true, true, Q::Collide, false, true},
        {true, false, Q::Ignore, true, true},      {false, true, Q::Collide, true, false},
    };
    for (Kind kind : kAllKinds) {
        for (const Case& c : cases) {
            Application app;
            Collider* col = MakeCollider(kind);
            col->gameObject()->SetLayer(9);
            col->SetIsTrigger(c.trigger);
            // Set in every case, also where the mode ignores it, so no case leans on a value left
            // by the one before.
            Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
            // The mask that includes the collider has bits 0 and 9 set, 513 in all; the other has
            // every bit but 9. A query that took the mask for a layer number, or wanted it to
            // equal the layer's bit, would fail.
            int mask = c.inMask ? (1 << 9) | 1 : ~(1 << 9);
            RaycastHit hit;
            std::array<RaycastHit, 2> all;
            std::array<Ref<Collider>, 2> overlaps;
            std::string label = std::string(KindName(kind)) + " mask " + (c.inMask ? "in" : "out") + " trigger " +
                                (c.trigger ? "on" : "off") + " mode " + std::to_string(static_cast<int>(c.interaction)) +
                                " global " + (c.globalHitsTriggers ? "on" : "off");
            EXPECT_EQ(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit, 100, mask, c.interaction), c.expected) << label;
            EXPECT_EQ(Physics::Linecast({-5, 0, 0}, {5, 0, 0}, mask, c.interaction), c.expected) << label;
            // The queries that fill a buffer return a count, so it is compared with 1 first to
            // give a bool that can be held against the same expected value.
            EXPECT_EQ(Physics::RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), all, 100, mask, c.interaction) == 1, c.expected)
                << label;
            EXPECT_EQ(Physics::SphereCast({-5, 0, 0}, 0.5f, {1, 0, 0}, hit, 100, mask, c.interaction), c.expected)
                << label;
            EXPECT_EQ(Physics::OverlapSphere({-1.4f, 0, 0}, 0.5f, overlaps, mask, c.interaction) == 1, c.expected)
                << label;
        }
    }
}

TEST(PhysicsQueries, TriggerSwitchedAtRunTimeTakesEffectAtTheNextQuery)
{
    Application app;
    Collider* c = MakeCollider(Kind::Box);
    const auto ignore = QueryTriggerInteraction::Ignore;
    // A query runs before each switch of the flag, so anything remembered from the solid or
    // trigger state before it would give the wrong answer afterwards.
    EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::AllLayers, ignore));
    c->SetIsTrigger(true);
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::AllLayers, ignore));
    EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10)); // triggers are seen by default
    c->SetIsTrigger(false);
    EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::AllLayers, ignore));
}

TEST(PhysicsQueries, RaycastAllSortsByDistanceAndKeepsTheNearest)
{
    Application app;
    // Made out of order along the ray, one of each kind and a second box.
    const struct {
        Kind kind;
        float x;
        const char* name;
    } row[] = {{Kind::Mesh, 15, "d"}, {Kind::Box, 0, "a"}, {Kind::Capsule, 10, "c"},
               {Kind::Box, 20, "e"},  {Kind::Sphere, 5, "b"}};
    for (const auto& r : row)
        MakeCollider(r.kind, {r.x, 0, 0}, Quaternion::identity(), Vector3::one(), r.name);

    std::array<RaycastHit, 8> all;
    // The centres are 5 apart from x = 0 and the ray starts at -5, so the near sides lie at 4, 9,
    // 14, 19 and 24.
    int n = Physics::RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), all);
    ASSERT_EQ(n, 5);
    // The names follow the position along the ray, not the order of creation, so reading them back
    // as a to e proves the sort.
    const char* order = "abcde";
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(all[static_cast<size_t>(i)].transform()->name(), std::string(1, order[i]));
        EXPECT_NEAR(all[static_cast<size_t>(i)].distance, 4.0f + 5.0f * static_cast<float>(i), 1e-4f);
    }
    // A smaller buffer keeps the nearest, still sorted.
    std::array<RaycastHit, 3> three;
    // The first collider made, "d", is the fourth along the ray. A buffer filled in creation order
    // and sorted afterwards would wrongly contain it.
    ASSERT_EQ(Physics::RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), three), 3);
    EXPECT_EQ(three[0].transform()->name(), "a");
    EXPECT_EQ(three[2].transform()->name(), "c");
    // Distance limits apply; the mesh gives one hit, its near side.
    ASSERT_EQ(Physics::RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), all, 19.0f), 4);
    // The mesh at x = 15 has its near side at 14, exactly 19 from the start, so a hit at the limit
    // is included while the box at 24 is left out.
    EXPECT_EQ(all[3].transform()->name(), "d");
    EXPECT_NEAR(all[3].distance, 19.0f, 1e-4f);
    // An empty buffer is a valid argument. The result counts hits written, not hits met, so it is
    // 0 although five colliders lie on the ray.
    EXPECT_EQ(Physics::RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), std::span<RaycastHit>()), 0);
}

TEST(PhysicsQueries, EqualDistancesGoToTheColliderThatJoinedFirst)
{
    Application app;
    // Both shapes are centred on the origin with a surface at x = -1, so the ray meets each after
    // 4 units and distance alone can't choose between them.
    MakeCollider(Kind::Sphere, {}, Quaternion::identity(), Vector3::one(), "first");
    MakeCollider(Kind::Box, {}, Quaternion::identity(), Vector3::one(), "second");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.transform()->name(), "first");
    std::array<Ref<Collider>, 2> overlaps;
    // The sphere reaches from x = -1.7 to -0.7 and so cuts into both shapes.
    ASSERT_EQ(Physics::OverlapSphere({-1.2f, 0, 0}, 0.5f, overlaps), 2);
    EXPECT_EQ(overlaps[0]->gameObject()->name(), "first");
    // A one-slot buffer keeps the first that joined.
    std::array<Ref<Collider>, 1> one;
    ASSERT_EQ(Physics::OverlapSphere({-1.2f, 0, 0}, 0.5f, one), 1);
    EXPECT_EQ(one[0]->gameObject()->name(), "first");
}

TEST(PhysicsQueries, WideOverlapsReturnEverythingOrFillTheBuffer)
{
    Application app;
    // Lays out 15 rows of 20, three units apart, so x runs from 0 to 57 and z from 0 to 42. Each
    // collider is named after its creation index, which the order checks below rely on.
    for (int i = 0; i < 300; ++i)
        MakeCollider(kAllKinds[i % 4], {static_cast<float>(i % 20) * 3.0f, 0, static_cast<float>(i / 20) * 3.0f},
                     Quaternion::identity(), Vector3::one(), std::to_string(i));
    // A blast over the whole field: every collider, in the order they joined.
    std::vector<Ref<Collider>> all = Physics::OverlapSphere({30, 0, 20}, 2000.0f);
    ASSERT_EQ(all.size(), 300u);
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->gameObject()->name(), std::to_string(i));
    std::array<Ref<Collider>, 16> some;
    EXPECT_EQ(Physics::OverlapSphere({30, 0, 20}, 2000.0f, some), 16);
    // A full buffer holds the first sixteen that joined, 0 to 15, and not the sixteen nearest to
    // the centre.
    EXPECT_EQ(some[15]->gameObject()->name(), "15");
    EXPECT_TRUE(Physics::OverlapSphere({30, 500, 20}, 1.0f).empty());
}

// A move read first through the collider itself (its box, its own ray) must
// still reach the world's tree: queries find every kind where it is now.
TEST(PhysicsQueries, QueriesSeeAMoveWhateverWasReadFirst)
{
    enum class Read { Nothing, Bounds, OwnRaycast };
    for (Kind kind : kAllKinds) {
        for (Read read : {Read::Nothing, Read::Bounds, Read::OwnRaycast}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " read " + std::to_string(static_cast<int>(read)));
            Application app;
            Collider* c = MakeCollider(kind);
            // Has to come before the moves: only a query made now gives the world a state that the
            // moves can make stale.
            ASSERT_TRUE(Physics::Raycast(Vector3(-10, 0, 0), Vector3::right(), 20.0f)); // tree built here
            // Two moves, so the second is made after a query has already caught up with the first.
            for (float x : {30.0f, 60.0f}) {
                c->transform()->SetPosition({x, 0, 0});
                RaycastHit own;
                if (read == Read::Bounds) {
                    EXPECT_NEAR(c->bounds().center.x, x, 1e-4f);
                } else if (read == Read::OwnRaycast) {
                    EXPECT_TRUE(c->Raycast(Ray(Vector3(x - 10, 0, 0), Vector3::right()), own, 20.0f));
                }
                RaycastHit hit;
                // Starts 10 units before the new centre and meets the surface after 9, well inside
                // the limit of 20.
                ASSERT_TRUE(Physics::Raycast(Vector3(x - 10, 0, 0), Vector3::right(), hit, 20.0f));
                EXPECT_EQ(hit.collider.get(), c);
                std::array<Ref<Collider>, 4> found;
                EXPECT_EQ(Physics::OverlapSphere(Vector3(x - 1.0f, 0, 0), 0.5f, found), 1); // on the surface
                // Looks at the place where the collider began. The ray ends at x = 10, short of
                // the nearest new surface at x = 29, so a hit could come only from an outdated
                // position.
                EXPECT_FALSE(Physics::Raycast(Vector3(-10, 0, 0), Vector3::right(), 20.0f));
            }
        }
    }
}

namespace {

// Changes the active state of another object from inside a callback, which lets the test below do
// so in the middle of a teardown.
class ShowOnDisable : public Component {
public:
    // Borrowed, not owned. While null, OnDisable does nothing.
    GameObject* sibling = nullptr;
    void OnDisable() override
    {
        if (sibling)
            sibling->SetActive(true);
    }
};

} // namespace

// An OnDisable that shows a sibling inside a subtree being destroyed must not
// bring the sibling's collider into the world: a ray right after Destroy
// finds nothing, and never a hit without its collider.
TEST(PhysicsQueries, ADyingSubtreeLeavesNoColliderBehind)
{
    Application app;
    GameObject* root = GameObject::Create("root");
    // b comes first, so the teardown has passed it when a's OnDisable shows it.
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* a = GameObject::Create("a", root->transform());
    b->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    // Must be hidden before the destroy, or showing it from the callback would change nothing and
    // the case would not be exercised.
    b->SetActive(false);
    a->AddComponent<ShowOnDisable>()->sibling = b;
    Destroy(root);
    RaycastHit hit;
    // Asked before any step, by three kinds of query, because the world must be right as soon as
    // Destroy returns.
    EXPECT_FALSE(Physics::Raycast(Vector3(-10, 0, 0), Vector3::right(), hit, 20.0f));
    EXPECT_FALSE(Physics::SphereCast(Vector3(-10, 0, 0), 0.5f, Vector3::right(), hit, 20.0f));
    std::array<Ref<Collider>, 4> found;
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 0.5f, found), 0);
    // Asked again once a frame has run, to catch a collider that turns up only then.
    app.Step();
    EXPECT_FALSE(Physics::Raycast(Vector3(-10, 0, 0), Vector3::right(), hit, 20.0f));
}

TEST(PhysicsQueries, ZeroRadiusOverlapInsideARotatedBox)
{
    Application app;
    const Quaternion turns[] = {Quaternion::Euler(0, 37, 0), Quaternion::Euler(12.5f, 73, -41), Quaternion::Euler(90, 45, 0)};
    for (const Quaternion& q : turns) {
        // The size is 2 before scaling, so in local space the box runs from -1 to 1 on each axis,
        // whatever the scale and rotation.
        Collider* c = MakeCollider(Kind::Box, Vector3(3.7f, -1.3f, 12.9f), q, Vector3(1.3f, 0.7f, 2.1f));
        std::array<Ref<Collider>, 4> found;
        // All three points are inside. The last is closest to a face: 0.01 in local y, which the
        // scale of 0.7 makes 0.007 in the world, so little rounding error is allowed on the way
        // there and back.
        for (Vector3 local : {Vector3::zero(), Vector3(0.9f, 0.9f, 0.9f), Vector3(-0.5f, 0.99f, 0.3f)}) {
            Vector3 p = c->transform()->TransformPoint(local);
            // With radius 0 the query asks whether a single point is inside, and a convex shape
            // must still answer yes.
            EXPECT_EQ(Physics::OverlapSphere(p, 0.0f, found), 1) << local.x << " " << local.y << " " << local.z;
        }
        // The boxes share one position, so this one has to be gone before the next is made or the
        // count would be 2.
        Destroy(c->gameObject());
        app.Step();
    }
}

// Corners near the float range overflow the triangle maths; the cast must
// miss or give finite numbers, never NaN.
TEST(PhysicsQueries, HugeTrianglesGiveFiniteResultsOrNone)
{
    Application app;
    // Finite in itself, but its square is about 9e74, far beyond the float limit of about 3.4e38,
    // so products of two coordinates become infinite.
    const float big = 3.0e37f;
    auto mesh = std::make_shared<Mesh>("huge");
    // Asserted, as is the call below: if the mesh refused the data there would be nothing to hit
    // and the loop would pass without testing anything.
    ASSERT_TRUE(mesh->SetVertices({{-big, -big, 5}, {big, -big, 5}, {0, big, 5}, {-big, 0, -big}, {big, 0, big}, {0, 1, 0}}));
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 3, 4, 5}));
    GameObject* go = GameObject::Create("huge");
    go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    const Vector3 dirs[] = {Vector3::forward(), Vector3(0.3f, 0.2f, 1.0f), Vector3::down(), Vector3(1, 1, 1)};
    for (Vector3 d : dirs) {
        RaycastHit hit;
        // Either answer is accepted, so the numbers are checked only on a hit. isfinite rejects
        // infinity as well as NaN.
        if (Physics::Raycast(Vector3::zero(), d, hit, 1e30f)) {
            EXPECT_TRUE(std::isfinite(hit.distance));
            EXPECT_TRUE(std::isfinite(hit.point.x) && std::isfinite(hit.point.y) && std::isfinite(hit.point.z));
        }
        if (Physics::SphereCast(Vector3::zero(), 0.25f, d, hit, 1e30f)) {
            EXPECT_TRUE(std::isfinite(hit.distance));
            EXPECT_TRUE(std::isfinite(hit.point.x) && std::isfinite(hit.point.y) && std::isfinite(hit.point.z));
        }
    }
}
