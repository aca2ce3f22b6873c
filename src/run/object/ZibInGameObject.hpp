#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/content/ZibInGameObjectType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/pool/ISpawnable.hpp"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

namespace zib {

// What track objects read of the player runner: its forward speed (arrival times) and whether it is in the gold
// pocket (which clears the track). The runner implements it and registers with ZibInGameObject::SetPlayer.
class ITrackPlayer {
public:
    virtual ~ITrackPlayer() = default;
    virtual float GetTrackMoveSpeed() const = 0;
    virtual bool IsInGoldPocket() const = 0;
};

// Everything that lives in track coordinates (lane x, height y, distance z): pieces, obstacles, pickups and
// the runners. Objects are placed through the track each frame they move; they return to the pool "Default".
class ZibInGameObject : public engine::Component, public engine::ISpawnable {
public:
    using TYPE = ZibInGameObjectType;

    ZibInGameObject() = default;
    ZibInGameObject(const ZibInGameObject& other) = default;
    ~ZibInGameObject() override;

    // Parking offset for objects outside the live track.
    static constexpr engine::Vector3 andromeda{10000.0f, 10000.0f, 10000.0f};

    // The track object on the component's object or its nearest ancestor; none for none.
    static ZibInGameObject* GetZibInGameObject(const engine::Component* component);
    static ZibInGameObject* GetZibInGameObject(const engine::GameObject* object);
    // Bus for any part of a moving obstacle, else the object's kind; None without a track object.
    static TYPE GetType(const engine::Component* component);

    // Sets the transform's track object's platformPos (when it has one) and places the transform on the track.
    // yIsUp: faces the runner (looks along -forward, track up as up); otherwise looks along the track's up with
    // forward as up. True when a live piece holds pos.z; otherwise parked at andromeda + pos.
    static bool UpdateTransform(engine::Transform* transform, engine::Vector3 pos, bool yIsUp);

    // The player runner the track objects consult (none: not running, nothing in gold pocket).
    static void SetPlayer(ZibInGameObject* runner);
    static ITrackPlayer* Player();

    // The base object step, every frame (the runner and the items call it first in their own frame): a
    // kinematic object advances by its velocity and is placed again (true); otherwise a kinded object
    // despawns while the player is in the gold pocket (false).
    bool BaseStep();

    void AddForce(engine::Vector3 velocity);
    // Blows the object away after `delay` seconds (see AddDelayForceAtPosition).
    void AddForceAtPosition(float force, engine::Vector3 pos, float delay);
    engine::Routine AddDelayForceAtPosition(float force, engine::Vector3 pos, float delay);

    // Returns this object (with every pooled object below it) to its pool after `delay` seconds, or now.
    // An object that did not come from a pool is deactivated instead.
    void Despawn(float delay);
    void Despawn();
    void StartDestroying() { destroying = true; }
    engine::Vector3 GetPlatformPos() const { return platformPos; }

    // A moving obstacle (a bus car) reports Bus whatever its kind and leaves its train when blown away.
    virtual bool IsMovingObstacle() const { return false; }
    // Planes fly off like buses when blown away.
    virtual bool IsPlane() const { return false; }
    // Called when the blow-away takes a moving obstacle: leave the train.
    virtual void OnBlowAway() {}

    void OnSpawned() override;
    void OnDespawned() override;

    engine::Rigidbody* rigidbody() const;
    engine::Collider* cachedCollider() const;

    // Scene value: the object's kind.
    TYPE m_type = TYPE::None;
    engine::Vector3 platformPos;
    bool destroying = false;
    engine::Vector3 m_velocity;
    bool isKinematic = false;

protected:
    void Awake() override;
    void Update() override;

    engine::Ref<engine::Rigidbody> m_Rigidbody;
    mutable engine::Ref<engine::Collider> m_Collider;

private:
    static bool CachesCollider(TYPE type);
    engine::Routine HideAfter(float delay);

    // The object's own colliders, collected once when it wakes: every spawn sets them solid again (a blow-up
    // turns them into triggers) without building a new list each time.
    std::vector<engine::Ref<engine::Collider>> m_colliders;
};

} // namespace zib
