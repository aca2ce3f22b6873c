/*
 * Places track objects in the world and carries them through spawning, blow-away and despawning.
 * The live track converts a track position into a world position and rotation; a position it
 * cannot convert is parked far away. BaseStep advances objects that were given a velocity, and
 * sends others back while the registered player is in the gold pocket. A blow-away waits in a
 * named routine, then hands the object either to BaseStep or to physics, and OnSpawned resets that
 * state for the next use.
 */
#include "run/object/ZibInGameObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/pool/PooledObject.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformNode.hpp"

namespace zib {

using engine::Quaternion;
using engine::Vector3;

namespace {
// Both are set together by SetPlayer. The raw interface pointer is read only after s_player tests
// as set, and keeping it spares a dynamic_cast for each object in each frame.
engine::Ref<ZibInGameObject> s_player;
ITrackPlayer* s_playerQuery = nullptr;
} // namespace

ZibInGameObject::~ZibInGameObject() = default;

engine::Rigidbody* ZibInGameObject::rigidbody() const
{
    return m_Rigidbody.get();
}

// The search result is kept in a mutable field, so this const getter can fill it. Kinds that
// CachesCollider rejects start no search here.
engine::Collider* ZibInGameObject::cachedCollider() const
{
    // A kind set after the object woke (a template given its kind later) still finds its collider.
    if (!m_Collider && CachesCollider(m_type))
        m_Collider = gameObject()->GetComponentInChildren<engine::Collider>(true);
    return m_Collider.get();
}

ZibInGameObject* ZibInGameObject::GetZibInGameObject(const engine::Component* component)
{
    return component ? GetZibInGameObject(component->gameObject()) : nullptr;
}

ZibInGameObject* ZibInGameObject::GetZibInGameObject(const engine::GameObject* object)
{
    // The walk begins at the object itself, so the nearest track object wins; a null object skips
    // the loop and yields null.
    for (const engine::GameObject* go = object; go; go = go->parent())
        if (ZibInGameObject* found = go->GetComponent<ZibInGameObject>())
            return found;
    return nullptr;
}

ZibInGameObject::TYPE ZibInGameObject::GetType(const engine::Component* component)
{
    const ZibInGameObject* obj = GetZibInGameObject(component);
    if (!obj)
        return TYPE::None;
    return obj->IsMovingObstacle() ? TYPE::Bus : obj->m_type;
}

bool ZibInGameObject::UpdateTransform(engine::Transform* transform, Vector3 pos, bool yIsUp)
{
    if (!transform)
        return false;
    // Stored before the track is consulted, so the object keeps its track position even when it
    // ends up parked.
    if (ZibInGameObject* obj = transform->gameObject()->GetComponent<ZibInGameObject>())
        obj->platformPos = pos;
    const DynamicPlatform* track = DynamicPlatform::Instance();
    if (!track) {
        transform->SetPositionAndRotation(andromeda, Quaternion::identity());
        return false;
    }
    TrackFrame frame;
    if (track->Convert(pos, frame)) {
        const Quaternion rotation = yIsUp ? Quaternion::LookRotation(-frame.forward, frame.up)
                                          : Quaternion::LookRotation(frame.up, frame.forward);
        transform->SetPositionAndRotation(frame.position, rotation);
        return true;
    }
    // Adding pos keeps parked objects apart: (1, 0, 50) lands at (10001, 10000, 10050). With no
    // track at all, above, they share the one parking point.
    transform->SetPositionAndRotation(andromeda + pos, Quaternion::identity());
    return false;
}

void ZibInGameObject::SetPlayer(ZibInGameObject* runner)
{
    s_player = runner;
    // A null runner, or one that does not implement ITrackPlayer, gives null here, and Player()
    // then reports no player.
    s_playerQuery = dynamic_cast<ITrackPlayer*>(runner);
}

ITrackPlayer* ZibInGameObject::Player()
{
    return s_player ? s_playerQuery : nullptr;
}

bool ZibInGameObject::BaseStep()
{
    // This flag is the object's own and is set by AddForce; it is separate from the rigidbody's
    // kinematic state. Flying objects return here, so the gold pocket check below does not reach
    // them.
    if (isKinematic) {
        platformPos += m_velocity * engine::Time::deltaTime();
        UpdateTransform(transform(), platformPos, true);
        return true;
    }
    if (m_type != TYPE::None && !destroying) {
        const ITrackPlayer* player = Player();
        if (player && player->IsInGoldPocket()) {
            // Set before the call so that later frames do not ask for the despawn again; OnSpawned
            // clears it.
            destroying = true;
            Despawn();
        }
    }
    return false;
}

void ZibInGameObject::Update()
{
    BaseStep();
}

void ZibInGameObject::AddForce(Vector3 velocity)
{
    // Replaces any earlier velocity instead of adding to it, and BaseStep applies it from then on.
    m_velocity = velocity;
    isKinematic = true;
}

void ZibInGameObject::AddForceAtPosition(float force, Vector3 pos, float delay)
{
    // The routine's name lets OnSpawned and OnDespawned stop it; otherwise an instance reused
    // within the delay would be blown away in its next life.
    if (gameObject()->activeInHierarchy())
        StartRoutine(AddDelayForceAtPosition(force, pos, delay), "AddDelayForceAtPosition");
}

engine::Routine ZibInGameObject::AddDelayForceAtPosition(float force, Vector3 pos, float delay)
{
    co_await engine::Seconds(delay);
    if (IsMovingObstacle() || IsPlane()) {
        if (IsMovingObstacle())
            OnBlowAway();
        destroying = true;
        // Here pos serves as a direction and force / 100 as the speed: force 2000 with pos (0, 3,
        // 4) gives a velocity of (0, 12, 16). In the rigidbody case below, pos is the centre of
        // the explosion.
        AddForce(pos.normalized() * force * 0.01f);
        co_return;
    }
    // An object without a rigidbody is left as it is. The body must stop being kinematic before
    // the explosion force, which would not move it otherwise.
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
        if (engine::Collider* c = gameObject()->GetComponentInChildren<engine::Collider>(true))
            c->SetIsTrigger(true);
        body->SetIsKinematic(false);
        body->AddExplosionForce(force, pos, 1000.0f);
    }
}

void ZibInGameObject::Despawn(float delay)
{
    engine::GameObject* go = gameObject();
    if (engine::ObjectPool::IsSpawned(go)) {
        // The instance always goes back to the pool it came from.
        const engine::PooledObject* marker = go->GetComponent<engine::PooledObject>();
        // A spawned instance whose marker or pool is absent falls through to the deactivation
        // below.
        if (engine::ObjectPool* pool = marker ? marker->pool() : nullptr) {
            if (delay > 0.0f)
                pool->Despawn(go, delay);
            else
                pool->Despawn(go);
            return;
        }
    }
    // Not a pooled instance (or no pool): it simply leaves the track.
    if (delay <= 0.0f)
        go->SetActive(false);
    else if (go->activeInHierarchy())
        StartRoutine(HideAfter(delay), "Despawn");
}

// Runs on the object itself, so Despawn starts it only while the object is active; an inactive one
// is already off the track.
engine::Routine ZibInGameObject::HideAfter(float delay)
{
    co_await engine::Seconds(delay);
    gameObject()->SetActive(false);
}

void ZibInGameObject::Despawn()
{
    Despawn(0.0f);
}

bool ZibInGameObject::CachesCollider(TYPE type)
{
    // Tests raw enum values, so renumbering ZibInGameObjectType or inserting a kind changes which
    // ones match. For example, 13 and 15 pass while 14 and 22 do not.
    const int k = static_cast<int>(type);
    return (k >= 9 && k <= 13) || (k >= 15 && k <= 19) || k == 21 || (k >= 23 && k <= 28) || k == 39 || k == 40;
}

void ZibInGameObject::Awake()
{
    m_Rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
        // Track objects are placed through their transform, so physics must not move the body
        // until a blow-away releases it.
        body->SetIsKinematic(true);
        body->SetVelocity(Vector3::zero());
    }
    if (CachesCollider(m_type))
        m_Collider = gameObject()->GetComponentInChildren<engine::Collider>(true);
    // The defaulted copy constructor copies this list as well, so it is emptied before the
    // object's own colliders go in.
    m_colliders.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        m_colliders.emplace_back(c);
    // The cell every reference to the object goes through, made now rather than by the runner's first look
    // at it in the middle of a run.
    (void)AcquireBlock();
    // Benches carry their coins (a row under the seat, an arc over it) as children.
    if (m_type == TYPE::LongBench || m_type == TYPE::LongBenchJumpCoin)
        gameObject()->ReserveChildren(gameObject()->children().size() + 16);
}

void ZibInGameObject::OnSpawned()
{
    for (const engine::Ref<engine::Collider>& c : m_colliders)
        if (engine::Collider* collider = c.get())
            collider->SetIsTrigger(false);
    // Left over from a blow-away, these would keep a reused object flying at its old velocity, or
    // stop the gold pocket from clearing it.
    destroying = false;
    isKinematic = false;
    m_velocity = Vector3::zero();
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalRotation(Quaternion::identity());
    StopRoutine("AddDelayForceAtPosition");
    // Takes the body back from physics after a blow-away and drops the speed it gained.
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
        body->SetIsKinematic(true);
        body->SetVelocity(Vector3::zero());
    }
}

void ZibInGameObject::OnDespawned()
{
    // A blow-away still waiting must not act on an object that has gone back to its pool.
    StopRoutine("AddDelayForceAtPosition");
}

} // namespace zib
