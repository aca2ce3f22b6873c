/*
 * Drops gold pocket coins, flies them along curves to a burst point and pays them into the run's
 * UI hub. SetState starts a routine that drops coins at intervals (Tap) or one per frame followed
 * by a final payment (End). A coin comes from the pool, spins and flies by its own routines, and
 * pays on arrival through Despawn, which then calls back for the sound. Coins, path points and
 * burst point share the controller as parent, so positions are local to it. ResetController takes
 * coins back without paying.
 */
#include "run/character/GoldPocketController.hpp"

#include <algorithm>
#include <cmath>

#include "data/content/InGameConfigData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "library/util/Util.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/InGameManager.hpp"
#include "run/manager/RunTrackLink.hpp"
#include "run/object/EffectManager.hpp"
#include "run/sound/SoundManager.hpp"

namespace zib {

namespace {

// Compared with squared distances, so a coin counts as arrived within about 0.32 units.
constexpr float kCollectDistanceSq = 0.1f;
// Applied per frame, not per second.
constexpr float kSpinDegrees = 10.0f;
constexpr float kBurstSeconds = 1.5f;
constexpr float kEndControlRadius = 10.0f;

engine::ObjectPool* DefaultPool()
{
    return engine::ObjectPool::Find("Default");
}

// Needs four live points; UsablePath checks that beforehand. At t 0.5 the weights are 1/8, 3/8,
// 3/8 and 1/8. The points are read afresh on each call, so a moved point bends the path at once.
engine::Vector3 CubicBezier(const GoldPocketController::Bezier& path, float t)
{
    const float u = 1.0f - t;
    const engine::Vector3 p0 = path.points[0]->localPosition();
    const engine::Vector3 p1 = path.points[1]->localPosition();
    const engine::Vector3 p2 = path.points[2]->localPosition();
    const engine::Vector3 p3 = path.points[3]->localPosition();
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

bool UsablePath(const GoldPocketController::Bezier& path)
{
    if (path.points.size() != 4)
        return false;
    return std::all_of(path.points.begin(), path.points.end(), [](const auto& p) { return p.get() != nullptr; });
}

} // namespace

// ---- the controller -----------------------------------------------------------------------------------

GoldPocketController::GoldPocketController(const GoldPocketController& other)
    : Component(other), m_effectParent(other.m_effectParent), controlPoints(other.controlPoints), dropTime(other.dropTime)
{
}

// Coins in quick succession climb in pitch: 1.0, then 1.5, 1.51, 1.52. Both arguments are updated,
// so the window runs from the latest coin, and a gap of kCoinPitchWindow or longer drops back to
// 1.0.
float GoldPocketController::NextCoinPitch(float& timer, float& pitch)
{
    const float now = engine::Time::time();
    const float p = now - timer < kCoinPitchWindow ? std::max(pitch + 0.01f, 1.5f) : 1.0f;
    timer = now;
    pitch = p;
    return p;
}

// Five percent of the total with the fraction cut off: 1999 gives 99.95 and so 99.
int32_t GoldPocketController::EndCoinPay(int32_t total)
{
    return static_cast<int32_t>(std::trunc(static_cast<double>(total) * 0.05));
}

// What remains after kEndCoinCount coins have paid EndCoinPay, including the fractions cut off
// there, so the shares add up to the total exactly. A change to one of the two functions must keep
// that sum.
int32_t GoldPocketController::FinalPay(int32_t total)
{
    return total - kEndCoinCount * EndCoinPay(total);
}

int32_t GoldPocketController::GoldPocketTotal()
{
    const InGameConfigData* row = RunTrackLink::Tuning();
    return row ? row->goldPocketCoin : 0;
}

// The old routine is stopped before a new one starts, so two drop loops do not run side by side.
// On an inactive object the state is stored but no routine starts, and activating it later does
// not start one here.
void GoldPocketController::SetState(State s)
{
    m_state = s;
    if (m_stateRoutine)
        StopRoutine(m_stateRoutine);
    m_stateRoutine = {};
    if (!gameObject()->activeInHierarchy())
        return;
    if (s == State::Tap)
        m_stateRoutine = StartRoutine(TapRoutine(), "Tap");
    else if (s == State::End)
        m_stateRoutine = StartRoutine(EndRoutine(), "End");
}

// Ends for good once play stops or the state changes; another SetState(Tap) is needed to resume
// dropping.
engine::Routine GoldPocketController::TapRoutine()
{
    while (m_state == State::Tap && GoldPocketCoin::Playing()) {
        DropCoin(State::Tap);
        co_await engine::Seconds(dropTime);
    }
}

// Spreads the coins over successive frames, then waits a second before paying the remainder, which
// gives the coins time for their one-second flight.
engine::Routine GoldPocketController::EndRoutine()
{
    for (int i = 0; i < kEndCoinCount && GoldPocketCoin::Playing(); ++i) {
        DropCoin(State::End);
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(1.0f);
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->ObtainGoldPocketCoin(FinalPay(GoldPocketTotal()));
}

void GoldPocketController::CreateTapCoin()
{
    DropCoin(State::Tap);
}

// Returns null when the pool or the template is missing. A pooled coin keeps the place where it
// was last collected, so its position is set back to the controller's origin.
engine::Transform* GoldPocketController::CreateCoin()
{
    engine::ObjectPool* pool = DefaultPool();
    engine::GameObject* coin = pool ? pool->Spawn(kCoinTemplate, transform()) : nullptr;
    if (!coin) {
        engine::Log::Warning("gold pocket: no coin template ", kCoinTemplate);
        return nullptr;
    }
    coin->transform()->SetParent(transform(), false);
    coin->transform()->SetLocalPosition(engine::Vector3::zero());
    coin->SetActive(true);
    return coin->transform();
}

GoldPocketCoin* GoldPocketController::MakeCoin()
{
    engine::Transform* t = CreateCoin();
    if (!t)
        return nullptr;
    GoldPocketCoin* coin = t->gameObject()->GetComponent<GoldPocketCoin>();
    // A reused pool object may already carry the component from an earlier drop; adding it again
    // would give the coin two.
    if (!coin)
        coin = t->gameObject()->AddComponent<GoldPocketCoin>();
    coin->m_tran = t;
    // Handles that no longer lead to an object are cleared out here, which keeps the list from
    // growing with every coin dropped.
    std::erase_if(m_coins, [](const engine::SpawnHandle& h) { return !h.get(); });
    m_coins.push_back(engine::ObjectPool::HandleOf(t->gameObject()));
    return coin;
}

void GoldPocketController::DropCoin(State kind)
{
    if (GoldPocketCoin* coin = MakeCoin()) {
        // The coin may outlast the controller, so the callback holds a checked reference and skips
        // the sound once the controller is gone.
        engine::Ref<GoldPocketController> self(this);
        coin->Drop(kind, m_effectParent.get(), [self] {
            if (GoldPocketController* c = self.get())
                c->CoinSound();
        }, controlPoints);
    }
}

void GoldPocketController::CoinSound()
{
    const float pitch = NextCoinPitch(coinPitchTimer, coinPitch);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundManager::EFFECT::Coin, pitch);
}

// A collected coin can still have a live handle, so the coin's own flag is checked as well.
size_t GoldPocketController::coinsInFlight() const
{
    return static_cast<size_t>(std::count_if(m_coins.begin(), m_coins.end(), [](const engine::SpawnHandle& h) {
        engine::GameObject* go = h.get();
        const GoldPocketCoin* c = go ? go->GetComponent<GoldPocketCoin>() : nullptr;
        return c && !c->collected();
    }));
}

void GoldPocketController::ResetController()
{
    m_state = State::None;
    StopAllRoutines();
    m_stateRoutine = {};
    // Move the list out first: a discarded coin may not call back into it.
    std::vector<engine::SpawnHandle> coins = std::move(m_coins);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_coins.clear();
    for (const engine::SpawnHandle& h : coins)
        if (engine::GameObject* go = h.get())
            if (GoldPocketCoin* c = go->GetComponent<GoldPocketCoin>())
                c->Discard();
}

void GoldPocketController::OnDestroy()
{
    m_coins.clear();
}

GoldPocketController* GoldPocketController::Build(engine::Transform* parent)
{
    engine::GameObject* root = engine::GameObject::Create("GoldPocketController", parent);
    root->transform()->SetLocalPosition(engine::Vector3::zero());
    GoldPocketController* controller = root->AddComponent<GoldPocketController>();
    // The coins burst just above and ahead of the runner.
    const engine::Vector3 burst(0.0f, 3.0f, 2.0f);
    engine::GameObject* effectParent = engine::GameObject::Create("EffectParent", root->transform());
    effectParent->transform()->SetLocalPosition(burst);
    controller->m_effectParent = effectParent->transform();
    // Three arcs that rise from the road ahead, left, middle and right, into the burst point.
    int pathIndex = 0;
    // The inner two points pull the curve without lying on it. Halfway along, the middle path is
    // at about (0, 4.56, 7), and at t 1 it reaches the burst point.
    for (float side : {-1.0f, 0.0f, 1.0f}) {
        Bezier path;
        const engine::Vector3 points[4] = {
            {side * 3.3f, 0.5f, 12.0f}, {side * 4.0f, 6.0f, 10.0f}, {side * 2.0f, 5.0f, 4.0f}, burst};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* p = engine::GameObject::Create(
                "Path" + std::to_string(pathIndex) + "_" + std::to_string(i), root->transform());
            p->transform()->SetLocalPosition(points[i]);
            path.points.emplace_back(p->transform());
        }
        controller->controlPoints.push_back(std::move(path));
        ++pathIndex;
    }
    return controller;
}

// ---- one coin -----------------------------------------------------------------------------------------

bool GoldPocketCoin::Playing()
{
    const InGameManager* manager = InGameManager::Instance();
    return manager && manager->isPlaying();
}

engine::Transform* GoldPocketCoin::tran()
{
    // Falls back to the component's own transform when Drop is used on a coin that MakeCoin did
    // not prepare.
    return m_tran ? m_tran.get() : transform();
}

void GoldPocketCoin::OnSpawned()
{
    m_collected = false;
}

// Fields are set before the routines start because those read them. Clearing m_collected lets a
// reused coin pay again, and stopping old routines keeps an earlier flight from moving it.
void GoldPocketCoin::Drop(State state, engine::Transform* effectParent, std::function<void()> callback,
                          const std::vector<GoldPocketController::Bezier>& bezierPoints)
{
    m_state = state;
    m_effectParent = effectParent;
    m_callBack = std::move(callback);
    m_BezierPoints = bezierPoints;
    m_collected = false;
    tran()->SetLocalPosition(engine::Vector3::zero());
    StopAllRoutines();
    StartRoutine(Spin(), "Spin");
    StartRoutine(state == State::End ? EndFlight() : TapFlight(), "Flight");
}

// Has no end of its own; ReturnToPool stops it.
engine::Routine GoldPocketCoin::Spin()
{
    for (;;) {
        tran()->Rotate(engine::Vector3::up(), kSpinDegrees);
        co_await engine::NextFrame();
    }
}

engine::Routine GoldPocketCoin::TapFlight()
{
    std::vector<const GoldPocketController::Bezier*> paths;
    for (const auto& p : m_BezierPoints)
        if (UsablePath(p))
            paths.push_back(&p);
    if (paths.empty()) {
        // A scene without paths still pays the coin.
        engine::Log::Warning("gold pocket: no usable coin path (four points each)");
        Despawn();
        co_return;
    }
    // Copied because the pointers lead into m_BezierPoints, which a later Drop replaces.
    const GoldPocketController::Bezier path = *paths[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(paths.size())))];
    float t = 0.0f;
    for (;;) {
        // When play stops or a path point disappears mid-flight, the loop ends early and the coin
        // is still paid by Despawn.
        if (!Playing() || !UsablePath(path))
            break;
        // The flight lasts at most one second of game time, and the cap keeps a long frame from
        // overshooting the curve.
        t = std::min(1.0f, t + engine::Time::deltaTime());
        tran()->SetLocalPosition(CubicBezier(path, t));
        const engine::Vector3 end = path.points[3]->localPosition();
        // At the curve's end the coin is there, however large the last step was.
        if (t >= 1.0f || (tran()->localPosition() - end).sqrMagnitude() <= kCollectDistanceSq)
            break;
        co_await engine::NextFrame();
    }
    Despawn();
}

engine::Routine GoldPocketCoin::EndFlight()
{
    // A random control point within 10 units of the controller's origin gives the coins different
    // arcs to the same end.
    const engine::Vector3 control = engine::Random::insideUnitSphere() * kEndControlRadius;
    const engine::Vector3 start = tran()->localPosition();
    float t = 0.0f;
    for (;;) {
        engine::Transform* parent = m_effectParent.get();
        if (!Playing() || !parent)
            break;
        t = std::min(1.0f, t + engine::Time::deltaTime());
        // Read on each pass, so the coin still arrives if the burst point moves.
        const engine::Vector3 end = parent->localPosition();
        tran()->SetLocalPosition(Util::CalculateQuadraticBezierCurve(t, start, control, end));
        if (t >= 1.0f || (tran()->localPosition() - end).sqrMagnitude() <= kCollectDistanceSq)
            break;
        co_await engine::NextFrame();
    }
    Despawn();
}

// The flag is set before anything else runs, so a repeated call, even from the hub or callback,
// cannot pay the same coin twice.
void GoldPocketCoin::Despawn()
{
    if (m_collected)
        return;
    m_collected = true;
    if (EffectManager* effects = EffectManager::Instance()) {
        if (engine::GameObject* burst = effects->Spawn("FX_GoldPocket_Coin_Explosion", 0.0f)) {
            if (engine::Transform* parent = m_effectParent.get())
                burst->transform()->SetParent(parent, false);
            burst->transform()->SetLocalPosition(engine::Vector3::zero());
            effects->Despawn(burst, kBurstSeconds);
        }
    }
    // State and callback are taken out before the coin goes back: ReturnToPool clears the
    // callback, and the hub or callback may cause the same object to be dropped again.
    const State kind = m_state;
    std::function<void()> callback = std::move(m_callBack);
    ReturnToPool();
    if (IGameUIManager* hub = IGameUIManager::Get()) {
        if (kind == State::End)
            hub->ObtainGoldPocketCoin(GoldPocketController::EndCoinPay(GoldPocketController::GoldPocketTotal()));
        else
            hub->ObtainCoin();
    }
    if (callback)
        callback();
}

// Shares the flag with Despawn, so a discarded coin cannot pay afterwards and a paid one is not
// returned twice.
void GoldPocketCoin::Discard()
{
    if (m_collected)
        return;
    m_collected = true;
    ReturnToPool();
}

// Dropping the callback releases what it captured. An object the pool does not list as spawned is
// hidden instead of being handed to it.
void GoldPocketCoin::ReturnToPool()
{
    m_callBack = nullptr;
    StopAllRoutines();
    if (engine::ObjectPool* pool = DefaultPool(); pool && engine::ObjectPool::IsSpawned(gameObject()))
        pool->Despawn(gameObject());
    else
        gameObject()->SetActive(false);
}

} // namespace zib
