/*
 * Moves the cars of a bus train, or a raft, toward the player and sends them back to the pool once
 * they are behind. Init plans the start and Link may then join the car to one ahead; from there
 * Update steps it as a leader when prev() is empty and as a follower otherwise. Neighbours are
 * held as pool handles in both directions, so Link, UnLink and the ways out of Update have to keep
 * both ends in step.
 */
#include "run/obstacle/Bus.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "run/obstacle/ObstacleArrival.hpp"
#include "run/placement/CoinShapes.hpp"

namespace zib {

namespace {
// A train longer than this is a broken chain, not a bus.
constexpr int kMaxTrain = 64;
} // namespace

// Only the base part and the animator reference are copied; links, position and collected
// colliders start at their defaults, so a copy does not begin inside another car's train.
Bus::Bus(const Bus& other) : ZibInGameObject(other), m_headAnimator(other.m_headAnimator) {}

Bus* Bus::Live(const SpawnHandle& handle)
{
    GameObject* go = handle.get();
    return go ? go->GetComponent<Bus>() : nullptr;
}

Bus* Bus::prev() const { return Live(m_prev); }
Bus* Bus::next() const { return Live(m_next); }

namespace {
// The roof coin positions of the car being laid (one list for all cars; the run is on one thread).
std::vector<Vector3>& RoofCoinScratch()
{
    static std::vector<Vector3> coins;
    return coins;
}
} // namespace

void Bus::Awake()
{
    ZibInGameObject::Awake();
    CollectCars();
    RoofCoinScratch().reserve(16);
    // A car's roof coins (and the arc over it) are spawned under it.
    gameObject()->ReserveChildren(gameObject()->children().size() + 16);
}

void Bus::CollectCars()
{
    if (m_carsCollected)
        return;
    m_carsCollected = true;
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->gameObject() != gameObject())
            cars.emplace_back(c);
}

void Bus::Init(Vector3 p, float speedMultiplier, std::string_view type, bool shifting)
{
    // Init has to come before Link: it drops both neighbours here and resets the follower state
    // below.
    UnLink();
    m_follower = {};
    m_followerReleased = false;
    busType.assign(type);
    CollectCars();
    targetPos = p;
    ObstacleArrival::Frame frame;
    ObstacleArrival::Track(p, frame);
    ObstacleMotion::BusStart start =
        ObstacleMotion::PlanBusStart(p, speedMultiplier, shifting, frame.arrival, frame.playerSpeedAt, Random::Global());
    moveSpeed = start.moveSpeed;
    startMovingTime = start.startMovingTime;
    m_pos = start.position;
    if (start.signal != 0) {
        if (Animator* head = m_headAnimator.get()) {
            std::string_view state = start.signal < 0 ? "leftsignal" : "rightsignal";
            if (head->HasState(state))
                head->Play(state);
        }
    }
    Place();
}

void Bus::Link(Bus* prev)
{
    if (!prev || prev == this)
        return;
    // A leader already in this car's own train would close a loop.
    for (Bus* b = prev; b; b = b->prev())
        if (b == this)
            return;
    // A leader has one follower, so the car it had before loses its link back and moves without a
    // leader from then on.
    if (Bus* oldNext = prev->next())
        oldNext->m_prev = {};
    prev->m_next = Handle();
    m_prev = prev->Handle();
    m_pos.x = prev->m_pos.x;
}

void Bus::UnLink()
{
    // A neighbour's link is cleared only while it still points here; it may have been given to
    // another car since.
    if (Bus* p = prev(); p && p->next() == this)
        p->m_next = {};
    if (Bus* n = next(); n && n->prev() == this)
        n->m_prev = {};
    m_prev = {};
    m_next = {};
}

Bus* Bus::GetTheLast()
{
    Bus* last = this;
    for (int i = 0; i < kMaxTrain; ++i) {
        Bus* n = last->next();
        if (!n || n == this)
            break;
        last = n;
    }
    return last;
}

void Bus::AddRoofCoins(bool invert)
{
    if (busType == "BusHead")
        return;
    ObjectPool* pool = ObjectPool::Find("Default");
    if (!pool)
        return;
    std::vector<Vector3>& coins = RoofCoinScratch();
    CoinShapes::RoofCoins(invert, coins);
    for (const Vector3& local : coins) {
        GameObject* coin = pool->Spawn("Coin", transform());
        if (coin)
            coin->transform()->SetLocalPosition(local);
    }
}

Bus* Bus::CheckIfBus(const Transform* transform)
{
    return transform ? transform->gameObject()->GetComponentInParent<Bus>(true) : nullptr;
}

void Bus::OnSpawned()
{
    ZibInGameObject::OnSpawned();
    m_prev = {};
    m_next = {};
    m_followerReleased = false;
}

void Bus::OnDespawned()
{
    UnLink();
    ZibInGameObject::OnDespawned();
}

void Bus::Update()
{
    ZibInGameObject::Update();
    if (!gameObject()->activeInHierarchy())
        return; // the base step sent it back (gold pocket)
    if (destroying) {
        ReleaseFollower();
        return;
    }
    ObstacleArrival::Frame frame;
    if (!ObstacleArrival::Track(targetPos, frame) || frame.lobby)
        return;
    // A standing car (speed 0) skips the motion but is still placed and checked for the dump zone.
    if (moveSpeed != 0.0f) {
        if (Bus* leader = prev()) {
            ObstacleMotion::StepFollower(m_pos, m_follower, leader->m_pos, targetPos, frame.arrival, frame.now,
                                         frame.busShiftTailSpeed, frame.shiftCurve);
        } else {
            ObstacleMotion::StepLeader(m_pos, moveSpeed, targetPos, ObstacleArrival::LeaderStepOf(frame, startMovingTime));
        }
    }
    Place();
    if (ObstacleArrival::InDumpZone(m_pos)) {
        // Both neighbours are read first because UnLink empties the handles. In a train A, B, C
        // where B leaves, C takes B's speed and is linked to A; without A, C carries on as the
        // leader at that speed.
        Bus* leader = prev();
        Bus* follower = next();
        UnLink();
        if (follower) {
            follower->moveSpeed = moveSpeed;
            if (leader)
                follower->Link(leader);
        }
        Despawn();
    }
}

void Bus::ReleaseFollower()
{
    if (m_followerReleased)
        return;
    m_followerReleased = true;
    if (Bus* n = next()) {
        // The mark makes the follower's own Update come here while it is still active, so the
        // release runs down the train car by car.
        n->destroying = true;
        n->Despawn(0.2f);
    }
    UnLink();
}

void Bus::Place()
{
    // Facing the player.
    UpdateTransform(transform(), m_pos, true);
}

} // namespace zib
