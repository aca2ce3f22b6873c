#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "data/content/ZibInGameObjectType.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Vector3.hpp"
#include "run/manager/InGameManager.hpp"

namespace engine {
class Animator;
class Camera;
}

namespace zib {

class Item;
class ZibRunnerController;
class ZibFriendController;

// The run manager of the main scene: answers the hub's run events and the lobby's, binds the runners'
// models, keeps the run clock and the head-start chain, shakes the camera, and routes pickups and actions to
// the hub and the progress router.
class ZibInGameManager : public InGameManager, public IStateReceiver {
public:
    ZibInGameManager() = default;
    ZibInGameManager(const ZibInGameManager& other);

    static ZibInGameManager* Instance();

    // Scene values.
    engine::Ref<ZibRunnerController> m_runner;
    engine::Ref<ZibFriendController> m_friend;
    engine::Ref<engine::GameObject> i_objToyHolder;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Transform> m_cameraShaker;
    engine::AnimationCurve m_busShiftingCurve;
    engine::Ref<engine::Transform> m_bumpPosition;
    engine::Ref<engine::Animator> m_adDiamond;

    // Run state.
    engine::Ref<engine::Animator> m_ani; // found among the children at creation
    float m_StartGameTime = 0.0f;
    bool m_lobbyIsShowing = false;
    float shakingTime = 0.0f;
    engine::Vector3 shakingAmount;
    float m_megaHeadStartItemStartTime = 0.0f;
    float m_megaHeadStartItemEndTime = 0.0f;
    int32_t m_megaHeadUseCount = 0;
    std::deque<int32_t> m_friendsRecord;

    // InGameManager.
    void StartGame() override;
    void EndGame() override;
    void Pause(bool pause) override;
    void AddScore(float s) override;
    void OnStateChanged(STATE s) override;

    void OnStartLobby();
    void OnContinueRunning();
    void InitRunner();
    void AttachToy();
    void OnMegaHeadStart(Item& item, int64_t count);

    void OnCharacterDead(ZibRunnerController* runner);
    void OnGettingCoin();
    void OnGettingBigCoin();
    void OnGettingLetter();
    float OnGettingItem(int32_t type);
    float RunningItemDuration(int32_t id) const;
    bool RunningItemValidity(int32_t id) const;
    void OnStartPocket();
    void SetGoldPocketState(bool on);
    void TryRide();
    void CancelRide();
    std::string GetDailyItemLetter();
    void OnExpireRunningItem(int32_t id);
    void ToyRunning();
    void PlayAnimation(std::string_view state, float fade);
    void ReleaseCharacterModel(engine::GameObject* model);
    void ReleaseToyModel(engine::GameObject* model);
    void ReleaseVehicleModel(engine::GameObject* model);
    void ShakeCamera(float time, engine::Vector3 amount);

    // The lane of a lane position, as the progress router counts it: left 0, centre 1, right 2.
    static int32_t LaneOf(float x);
    // The progress router's target for a kind jumped over or bumped into: hurdle, bus, or -1 for none.
    static int32_t ActionTargetOf(ZibInGameObjectType t);
    void NotifyTaskManager_OnJump(float x);
    void NotifyTaskManager_OnRoll(float x);
    void NotifyTaskManager_OnJumpOver(ZibInGameObjectType t);
    void NotifyTaskManager_OnBump(float x, ZibInGameObjectType t);

    // Frame step: ends the head-start chain once its end time has passed.
    void UpdateHeadStart();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsGoldPocketOn();

    engine::Connection m_megaHeadStartListener;
};

} // namespace zib
