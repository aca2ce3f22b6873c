/*
 * Holds the registered colliders and answers queries over them through a bounding-box tree.
 * Colliders, their bounds and the tree's items share one numbering, the slot, which changes when a
 * collider leaves. Each query checks its input, then calls Sync to bring shapes, bounds and tree
 * up to date, then lets the tree propose candidates that are filtered by Accepts and tested by the
 * collider itself. Equal distances are settled by the collider's order number, so results do not
 * depend on how the tree is walked.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

namespace {

bool Finite(Vector3 v) { return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y) && Mathf::IsFinite(v.z); }

// Turns a query's direction into a unit vector; false when the cast is
// empty or its numbers are not usable.
bool PrepareCast(Vector3 origin, Vector3& direction, float maxDistance)
{
    // Written as a negated comparison so that NaN fails too. Infinity passes and means an endless
    // cast.
    if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0.0f))
        return false;
    // Replaces the caller's direction in place, so distances along it are world units. A zero
    // vector has no direction and is rejected by the length test below.
    direction = Intersect::Unit(direction);
    return direction.sqrMagnitude() > 0.0f;
}

bool Before(float distance, uint64_t order, float otherDistance, uint64_t otherOrder)
{
    // At equal distance the lower order number comes first: of two hits at 2.0 with orders 3 and
    // 7, order 3 wins.
    return distance < otherDistance || (distance == otherDistance && order < otherOrder);
}

// A hit the shape maths produced from numbers near the float range is
// dropped rather than handed out with a distance or point that is not finite.
bool Usable(const ShapeHit& h)
{
    return Mathf::IsFinite(h.distance) && Finite(h.point) && Finite(h.normal);
}

void Fill(RaycastHit& out, Collider* c, const ShapeHit& h)
{
    out.collider = c;
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    out.triangleIndex = h.triangleIndex;
}

} // namespace

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().Module<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(Vector3 gravity)
{
    if (!Finite(gravity)) {
        Log::Error("Physics: gravity must be a finite vector; kept ", m_gravity.x, ", ", m_gravity.y, ", ",
                   m_gravity.z);
        return;
    }
    m_gravity = gravity;
}

void PhysicsWorld::Register(Collider* c)
{
    if (c->m_world == this)
        return;
    // A collider belongs to one world at a time. The old world must release it before the slot and
    // world fields are overwritten, as it needs them to find the entry.
    if (c->m_world)
        c->m_world->Unregister(c);
    // Zero means no number yet. The number is kept when a collider leaves and rejoins, so its rank
    // in ties and overlap results stays the same.
    if (c->m_order == 0)
        c->m_order = ++m_nextOrder;
    // Queries never allocate: the block behind the hits' Refs is made now.
    c->AcquireBlock();
    c->m_world = this;
    c->m_transform = c->transform();
    c->m_slot = static_cast<int32_t>(m_colliders.size());
    c->m_shapeDirty = true;
    // One off the current version, so the next Sync sees a difference and copies the bounds into
    // the blank entry added below.
    c->m_versionInWorld = c->m_shapeVersion - 1;
    m_colliders.push_back(c);
    m_bounds.emplace_back();
    m_membershipChanged = true;
}

void PhysicsWorld::Unregister(Collider* c)
{
    if (c->m_world != this)
        return;
    size_t slot = static_cast<size_t>(c->m_slot);
    size_t last = m_colliders.size() - 1;
    // The last collider moves into the freed slot, which keeps both arrays dense without shifting.
    // Removing slot 1 of five moves slot 4 to 1, and that collider must be told its new slot.
    if (slot != last) {
        m_colliders[slot] = m_colliders[last];
        m_bounds[slot] = m_bounds[last];
        m_colliders[slot]->m_slot = static_cast<int32_t>(slot);
    }
    m_colliders.pop_back();
    m_bounds.pop_back();
    c->m_world = nullptr;
    c->m_transform = nullptr;
    c->m_slot = -1;
    // The tree still uses the old slot numbers, so it has to be rebuilt before the next walk.
    m_membershipChanged = true;
}

void PhysicsWorld::Sync()
{
    // Counters shared by all transforms and all meshes. When both match the values seen last time
    // and nothing else is flagged, the query skips the pass over the colliders.
    uint64_t pose = Transform::poseEpoch();
    uint64_t meshes = Mesh::editEpoch();
    if (!m_membershipChanged && !m_shapesChanged && pose == m_seenPoseEpoch && meshes == m_seenMeshEpoch)
        return;
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        Collider* c = m_colliders[i];
        c->SyncWorldShape();
        if (c->m_versionInWorld != c->m_shapeVersion) {
            c->m_versionInWorld = c->m_shapeVersion;
            m_bounds[i] = c->m_worldBounds;
            // After a membership change the slots may not match the tree's items, and a full build
            // follows anyway.
            if (!m_membershipChanged) {
                m_tree.Update(static_cast<int>(i), m_bounds[i]);
                ++m_movesSinceBuild;
            }
        }
    }
    // Things that moved far leave loose nodes behind; once the moves add up
    // to one per collider, build afresh (a few dozen microseconds for a run's
    // scene, every second or two when buses drive).
    if (m_membershipChanged || m_movesSinceBuild > m_colliders.size()) {
        // With 10 colliders, a Sync that brings the count of moves to 11 or more ends up here.
        m_tree.Build(m_bounds, 2);
        m_movesSinceBuild = 0;
    }
    m_membershipChanged = false;
    m_shapesChanged = false;
    // Reading world matrices above only computes them; it changes no pose.
    m_seenPoseEpoch = pose;
    m_seenMeshEpoch = meshes;
}

bool PhysicsWorld::Accepts(const Collider* c, int layerMask, bool hitTriggers) const
{
    // A destroyed collider waits for the end of the frame to leave the world;
    // a hit on it would carry no collider.
    if (c->IsDestroyed() || (c->isTrigger() && !hitTriggers))
        return false;
    const GameObject* go = c->gameObject();
    return go && LayerMask::Contains(layerMask, go->layer());
}

// Shared by Raycast and SphereCast, which pass the shape test as `cast` and must have prepared the
// direction first. The tree walk takes the radius so that it also proposes boxes the centre's path
// misses but the sphere may reach.
template <class Cast>
bool PhysicsWorld::Nearest(Vector3 origin, Vector3 direction, float maxDistance, float radius, RaycastHit* hit,
                           int layerMask, QueryTriggerInteraction triggers, Cast cast)
{
    Sync();
    bool hitTriggers = HitsTriggers(triggers);
    Collider* best = nullptr;
    ShapeHit bestHit;
    float limit = maxDistance;
    m_tree.Raycast(origin, direction, limit, radius, [&](int item, float& lim) {
        Collider* c = m_colliders[static_cast<size_t>(item)];
        if (!Accepts(c, layerMask, hitTriggers))
            return;
        ShapeHit h;
        // The cast receives the current limit, so a collider farther than the best hit so far is
        // turned down by its own test.
        if (!cast(c, lim, h) || !Usable(h))
            return;
        if (!best || Before(h.distance, c->m_order, bestHit.distance, best->m_order)) {
            best = c;
            bestHit = h;
            lim = h.distance;
        }
    });
    // A null hit means the caller wants only the yes or no.
    if (best && hit)
        Fill(*hit, best, bestHit);
    return best != nullptr;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask,
                           QueryTriggerInteraction triggers)
{
    if (!PrepareCast(origin, direction, maxDistance))
        return false;
    return Nearest(origin, direction, maxDistance, 0.0f, hit, layerMask, triggers,
                   [&](const Collider* c, float lim, ShapeHit& h) { return c->CastRay(origin, direction, lim, h); });
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::span<RaycastHit> results,
                             int layerMask, QueryTriggerInteraction triggers)
{
    // The empty span has to be turned away here, because capacity - 1 below would wrap around for
    // a capacity of zero.
    if (results.empty() || !PrepareCast(origin, direction, maxDistance))
        return 0;
    Sync();
    bool hitTriggers = HitsTriggers(triggers);
    const size_t capacity = results.size();
    size_t count = 0;
    float limit = maxDistance;
    m_tree.Raycast(origin, direction, limit, 0.0f, [&](int item, float& lim) {
        Collider* c = m_colliders[static_cast<size_t>(item)];
        if (!Accepts(c, layerMask, hitTriggers))
            return;
        ShapeHit h;
        if (!c->CastRay(origin, direction, lim, h) || !Usable(h))
            return;
        // Insertion into the sorted, bounded list: the farthest falls off.
        size_t at = count;
        while (at > 0) {
            const RaycastHit& prev = results[at - 1];
            if (!Before(h.distance, c->m_order, prev.distance, prev.collider.get()->m_order))
                break;
            --at;
        }
        // The list is full and this hit ranks behind all of it.
        if (at >= capacity)
            return;
        // When the list is full the last entry is overwritten. With room for three holding 1, 4
        // and 6, a hit at 2 gets at = 1 and end = 2, leaving 1, 2 and 4.
        size_t end = count < capacity ? count : capacity - 1;
        for (size_t i = end; i > at; --i)
            results[i] = std::move(results[i - 1]);
        Fill(results[at], c, h);
        if (count < capacity)
            ++count;
        // Only a full list may shorten the walk; until then a farther hit still has a place. The
        // limit is then the farthest distance kept.
        if (count == capacity)
            lim = results[capacity - 1].distance;
    });
    return static_cast<int>(count);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit* hit,
                              int layerMask, QueryTriggerInteraction triggers)
{
    // A radius of zero is allowed; negative, NaN and infinite ones are refused.
    if (!(radius >= 0.0f) || !Mathf::IsFinite(radius) || !PrepareCast(origin, direction, maxDistance))
        return false;
    return Nearest(origin, direction, maxDistance, radius, hit, layerMask, triggers,
                   [&](const Collider* c, float lim, ShapeHit& h) {
                       return c->CastSphere(origin, radius, direction, lim, h);
                   });
}

int PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::span<Ref<Collider>> results, int layerMask,
                                QueryTriggerInteraction triggers)
{
    if (results.empty() || !Finite(centre) || !(radius >= 0.0f) || !Mathf::IsFinite(radius))
        return 0;
    Sync();
    bool hitTriggers = HitsTriggers(triggers);
    // A member, so its storage is reused from one call to the next; the contents matter only
    // within this call.
    m_scratch.clear();
    Bounds box(centre, Vector3(radius, radius, radius) * 2.0f);
    m_tree.Query(box, [&](int item) {
        Collider* c = m_colliders[static_cast<size_t>(item)];
        // The box only picks candidates, since its corners reach beyond the sphere; the collider's
        // own test decides.
        if (Accepts(c, layerMask, hitTriggers) && c->OverlapSphere(centre, radius))
            m_scratch.push_back(c);
    });
    // Sorted before the cut to the span's size, so the earliest to join are the ones kept. Slots
    // cannot give this order, because removals shuffle them.
    std::sort(m_scratch.begin(), m_scratch.end(), [](const Collider* a, const Collider* b) { return a->m_order < b->m_order; });
    size_t n = std::min(m_scratch.size(), results.size());
    // Entries of the span past n are left as they were.
    for (size_t i = 0; i < n; ++i)
        results[i] = m_scratch[i];
    return static_cast<int>(n);
}

} // namespace engine
