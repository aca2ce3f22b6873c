#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/pool/ISpawnable.hpp"
#include "engine/pool/PooledObject.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace zib {

class GoldPocketCoin;

// The gold pocket's coin shower: tap coins fly along the control paths (one every `dropTime` and one per
// touch), and at the end 20 coins burst into the effect parent; with the last payment the bonus pays exactly
// the tuning row's gold-pocket total.
class GoldPocketController : public engine::Component {
public:
    enum class State : int32_t { None = 0, Tap = 1, End = 2 };
    // A cubic path: four points in the controller's space.
    struct Bezier {
        std::vector<engine::Ref<engine::Transform>> points;
    };
    static constexpr int kEndCoinCount = 20;
    static constexpr const char* kCoinTemplate = "GoldPocket_Coin";
    static constexpr float kCoinPitchWindow = 0.3f;

    GoldPocketController() = default;
    GoldPocketController(const GoldPocketController& other);

    // Scene values.
    engine::Ref<engine::Transform> m_effectParent;
    std::vector<Bezier> controlPoints;
    float dropTime = 2.0f;

    State m_state = State::None;
    float coinPitchTimer = -10.0f;
    float coinPitch = 1.0f;

    // Stores the state; Tap starts the tap shower, End the closing burst.
    void SetState(State s);
    // A touch in the gold pocket: one more tap coin.
    void CreateTapCoin();
    // A coin from the pool "Default" under the controller at its origin, shown; none without the template.
    engine::Transform* CreateCoin();
    void CoinSound();
    // Back to None: the showers stop and every coin in flight goes back unpaid (a new runner starts clean).
    void ResetController();

    // The coin-sound pitch chain (the runner's and the controller's): within the window a coin plays at
    // max(last + 0.01, 1.5), else at 1. Returns the pitch and moves the chain on.
    static float NextCoinPitch(float& timer, float& pitch);
    // What one end coin pays and what the closing payment adds, for a total of `total`.
    static int32_t EndCoinPay(int32_t total);
    static int32_t FinalPay(int32_t total);
    // The tuning row's total (0 without a row).
    static int32_t GoldPocketTotal();
    // A controller with an effect parent and three paths under `parent` (the scene's default layout).
    static GoldPocketController* Build(engine::Transform* parent);

    size_t coinsInFlight() const;

protected:
    void OnDestroy() override;

private:
    friend class GoldPocketCoin;
    engine::Routine TapRoutine();
    engine::Routine EndRoutine();
    GoldPocketCoin* MakeCoin();
    void DropCoin(State kind);

    std::vector<engine::SpawnHandle> m_coins;
    engine::RoutineHandle m_stateRoutine;
};

// One coin of the gold pocket in flight. Its flight ends in a collection, whatever the frame rate: the curve
// parameter stops at its end, where the coin is collected if the distance test has not caught it before.
class GoldPocketCoin : public engine::Component, public engine::ISpawnable {
public:
    using State = GoldPocketController::State;

    GoldPocketCoin() = default;
    GoldPocketCoin(const GoldPocketCoin& other) : Component(other) {}

    engine::Ref<engine::Transform> m_tran;
    std::vector<GoldPocketController::Bezier> m_BezierPoints;
    engine::Ref<engine::Transform> m_effectParent;
    std::function<void()> m_callBack;
    State m_state = State::None;

    void Drop(State state, engine::Transform* effectParent, std::function<void()> callback,
              const std::vector<GoldPocketController::Bezier>& bezierPoints);
    // Bursts, goes back to the pool and pays (once).
    void Despawn();
    // Back to the pool without paying (the runner was reset).
    void Discard();
    bool collected() const { return m_collected; }
    // Coins fly only while the run plays; otherwise they are collected at once.
    static bool Playing();

    void OnSpawned() override;
    void OnDespawned() override {}

private:
    engine::Routine Spin();
    engine::Routine TapFlight();
    engine::Routine EndFlight();
    engine::Transform* tran();
    void ReturnToPool();

    bool m_collected = false;
};

} // namespace zib
