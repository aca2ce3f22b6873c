#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/pool/PooledObject.hpp"
#include "library/GameNamespace.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/obstacle/ObstacleMotion.hpp"

namespace engine {
class Animator;
}

namespace zib {

// A bus car or a raft. A moving car drives toward the player and reaches its
// row just as the player does, changing lane in the last moments when it is a
// shifting bus; cars behind a leader keep half a car length behind it and copy
// its lane change along the run's shift curve. Every part of a bus reports the
// kind `Bus`.
class Bus : public ZibInGameObject {
public:
    static constexpr float carLength = 10.5f;
    static constexpr float carHeight = 5.0f;

    Bus() = default;
    Bus(const Bus& other);

    // Scene value: the head car's indicator lights (may be absent).
    Ref<Animator> m_headAnimator;

    Vector3 targetPos;
    Vector3 m_pos;
    float moveSpeed = 0.0f;
    float startMovingTime = ObstacleMotion::kStartMovingTime;
    float shiftingStartTime = 0.0f;
    float shiftingStartX = 0.0f;
    std::string busType;
    std::vector<Ref<Collider>> cars;

    void Init(Vector3 p, float speedMultiplier, std::string_view type, bool shifting);
    // The follower takes the leader's lane and keeps behind it.
    void Link(Bus* prev);
    // Detaches from the leader and the follower.
    void UnLink();
    // Leader and follower; none once that car has gone back to the pool.
    Bus* prev() const;
    Bus* next() const;
    // The last car of the train (bounded: a broken chain never loops).
    Bus* GetTheLast();
    const std::string& GetBusType() const { return busType; }
    Vector3 GetTargetPosition() const { return targetPos; }
    void AddRoofCoins(bool invert);
    // The bus on the transform or its nearest ancestor.
    static Bus* CheckIfBus(const Transform* transform);

    // A handle that reads dead once this car goes back to the pool.
    SpawnHandle Handle() { return ObjectPool::HandleOf(gameObject()); }

    bool IsMovingObstacle() const override { return true; }
    void OnBlowAway() override { ReleaseFollower(); }

    void OnSpawned() override;
    void OnDespawned() override;

protected:
    // Collects the cars' colliders and makes room for the roof coins: once, when the copy wakes (at the pool's
    // preload), not in the frame of its first spawn.
    void Awake() override;
    void Update() override;

private:
    static Bus* Live(const SpawnHandle& handle);
    void CollectCars();

    SpawnHandle m_prev;
    SpawnHandle m_next;
    bool m_followerReleased = false;
    ObstacleMotion::Follower m_follower;
    bool m_carsCollected = false;

    void Place();
    // A car being destroyed takes its follower with it 0.2 s later; once.
    void ReleaseFollower();
};

} // namespace zib
